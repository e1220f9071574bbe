// The communication module pages as rows. The three modules share one shape: a type combo,
// one group box per module type holding that type's connection settings, and two grids of
// configuration codes. The GOT module's page is shown only: nothing of it is read or written.
#include "core/commssettings.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/settingrows.h"

namespace {

// Item texts in code order: the item index is the module type value. The same text can sit at
// different indices, for example "Modbus-RTU" is item 2 for the internal module and item 1 for the
// GOT module.
constexpr const char* IntTypes[] = {"None", "Profibus-DP", "Modbus-RTU", "Modbus/TCP", "PROFINET"};
constexpr const char* ExtTypes[] = {"None", "Profibus-DP", "Modbus-RTU", "Modbus/TCP"};
constexpr const char* GotTypes[] = {"None", "Modbus-RTU", "Modbus/TCP"};
constexpr const char* BaudRates[] = {"2400", "4800", "9600", "19200", "38400", "57600"};

constexpr const char* ProfibusCaption = " Profibus-DPV1 ";
constexpr const char* RtuCaption = " Modbus-RTU ";
constexpr const char* TcpCaption = " Modbus/TCP ";
constexpr const char* ProfinetCaption = " PROFINET ";

// The typeBoxes and typeCaptions entries are indexed like the module's types list. Slot 0 is null
// for None, and the slots past the last type are null, so the external module has none for
// PROFINET.
const CommsModule Modules[] = {
    {"panIntComms", "Int", 8000, 8382, 8478, "comboxIntCommsType", IntTypes,
     {nullptr, "grpboxIntCommsProfibusDPV1_Config", "grpboxIntCommsModbusRTU_Config", "grpboxIntCommsModbusTCP_Config",
      "grpboxIntCommsPROFINET_Config"},
     {nullptr, ProfibusCaption, RtuCaption, TcpCaption, ProfinetCaption},
     "grpboxIntConnectionSettings", "grpboxIntCommsConfgBits", "grpboxIntCommsConfgWords", "strgrdIntCommsConfgBits",
     "strgrdIntCommsConfgWords", "Internal comms", true},
    {"panExtComms", "Ext", 9000, 9382, 9478, "comboxExtCommsType", ExtTypes,
     {nullptr, "grpboxExtCommsProfibusDPV1_Config", "grpboxExtCommsModbusRTU_Config", "grpboxExtCommsModbusTCP_Config",
      nullptr},
     {nullptr, ProfibusCaption, RtuCaption, TcpCaption, nullptr},
     "grpboxExtConnectionSettings", "grpboxExtCommsConfgBits", "grpboxExtCommsConfgWords", "strgrdExtCommsConfgBits",
     "strgrdExtCommsConfgWords", "External comms", true},
    {"panGOT_Comms", "GOT_", 20000, 20132, 20228, "comboxGOT_CommsType", GotTypes,
     {nullptr, "grpboxGOT_CommsModbusRTU_Config", "grpboxGOT_CommsModbusTCP_Config", nullptr, nullptr},
     {nullptr, " GOT Modbus-RTU ", " GOT Modbus/TCP ", nullptr, nullptr},
     "grpboxGOT_ConnectionSettings", "grpboxGOT_CommsConfgBits", "grpboxGOT_CommsConfgWords", "strgrdGOT_CommsConfgBits",
     "strgrdGOT_CommsConfgWords", "GOT comms", false},
};

// Row fields are const char*, so every name or line composed as a std::string below goes through
// SettingRows::keep.
const char* keep(const std::string& s) { return SettingRows::keep(s); }

// The three four-octet addresses of a network module from byte `first` on: octet k of each
// at its lowest byte + k (the box suffixed 0 is the rightmost one on the page).
void addresses(SettingRows& t, const std::string& prefix, uint16_t first, const std::string& line, uint16_t flags,
               bool withLines = true)
{
    struct Address { const char* suffix; const char* caption; const char* what; };
    static const Address parts[] = {
        {"IP", "IP address", "IP address"}, {"Mask", "Subnet mask", "subnet mask"},
        {"GateWay", "Default gateway", "default gateway"}};
    // Octet k of address i lies at first + 4i + k. For the internal Modbus/TCP module, first is
    // 8001: IP address 8001..8004, subnet mask 8005..8008, gateway 8009..8012. Every spin allows
    // 0..255.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            t.spin(keep(prefix + parts[i].suffix + std::to_string(k)), parts[i].caption, uint16_t(first + 4 * i + k),
                   Width::Byte, 0, 255, 255, "", withLines ? keep(line + " " + parts[i].what + " out of range") : nullptr)
                .flag(flags);
}

void module(SettingRows& t, const CommsModule& m)
{
    const std::string S = m.stem;
    const uint16_t B = m.base;
    // Being the internal module chooses both the line prefix and LoadOnChange for the Modbus/TCP
    // rows.
    const bool internal = S == "Int";
    const std::string line = internal ? "Internal communication" : "External communication";
    // Rows of the GOT page have no bytes and no lines.
    const uint16_t shown = m.compiled ? 0 : SettingFlag::LayoutOnly;
    // The GOT module gets null lines, so its rows carry no compile failure text.
    auto msg = [&](const std::string& s) { return m.compiled ? keep(line + s) : nullptr; };

    t.on(m.page, CommsModuleBoxCaption);
    t.combo(m.typeCombo, "Module type", B, Width::Byte, m.types, msg(" module selection out of range"))
        .flag(SettingFlag::NoLayout | shown);

    // Index 0 (None) has no rows. Each type's rows follow a group() call with that type's caption,
    // and commsTypeOf later finds the type by that caption, so the two strings must stay equal.
    for (int type = 1; type < int(m.types.size()); ++type) {
        const std::string name = m.types[std::size_t(type)];
        t.group(m.typeCaptions[std::size_t(type)]);
        // The branch is chosen by item text, not by index, so one branch serves a type wherever it
        // sits in a module's list. Every type's settings start at B + 1, so types share bytes, and
        // only the group caption tells them apart.
        if (name == "Profibus-DP") {
            t.spin(keep("se" + S + "CommsProfibus_DPV1_Addr"), "Slave address", uint16_t(B + 1), Width::Byte, 0, 126,
                   126, "", msg(" Profibus-DP address out of range"))
                .flag(SettingFlag::NoLayout | shown);
        } else if (name == "Modbus-RTU") {
            t.spin(keep("se" + S + "CommsModbus_RTU_Addr"), "Slave address", uint16_t(B + 1), Width::Byte, 0, 255, 255,
                   "", msg(" Modbus-RTU address out of range"))
                .flag(SettingFlag::NoLayout | shown);
            // The time out is stored in byte B + 2, allows 0..200 and defaults to 10.
            t.spin(keep("se" + S + "CommsModbus_RTU_TimeOut"), "Slave time out", uint16_t(B + 2), Width::Byte, 0, 200,
                   10, "s", msg(" Modbus-RTU time out, out of range"))
                .flag(SettingFlag::NoLayout | shown);
            t.combo(keep("combox" + S + "Modbus_RTU_BaudRate"), "Baud rate", uint16_t(B + 3), Width::Byte, BaudRates,
                    msg(" Modbus-RTU baud rate out of range"), 2)
                .flag(SettingFlag::NoLayout | shown);
        } else if (name == "Modbus/TCP") {
            // The internal module's network settings are read again and again while its
            // continuous read is on: they are written only when they differ.
            const uint16_t f = SettingFlag::NoLayout | shown | (internal ? SettingFlag::LoadOnChange : 0);
            // The GOT module passes compiled = false here, so its address rows get no lines
            // either.
            addresses(t, "spinedit" + S + "CommModTCP_", uint16_t(B + 1), line + " Modbus/TCP", f, m.compiled);
            t.spin(keep("spinedit" + S + "CommsModbusTCP_TimeOut"), "Slave time out", uint16_t(B + 13), Width::Byte, 0,
                   200, 0, "s", msg(" Modbus/TCP slave time out, out of range"))
                .flag(f);
        } else if (name == "PROFINET") {
            // PROFINET appears only in the internal module's types, so LoadOnChange is always set
            // here and `shown` is always 0.
            const uint16_t f = SettingFlag::NoLayout | SettingFlag::LoadOnChange;
            // The flags byte is rebuilt whole: bit 1 for "IP config enabled", the others 0.
            t.check(keep("cb" + S + "CommPROFINET_IP_ConfigEn"), "IP config enabled", uint16_t(B + 1), 1)
                .store(Width::Byte)
                .flag(f);
            // The last row built, the check box, is also read back as one byte, matching its
            // stored width.
            t.last().readWidth = Width::Byte;
            t.text(keep("edit" + S + "CommPROFINET_DeviceName"), "Device name", uint16_t(B + 2), 29,
                   "Internal comms PROFINET device name to long.")
                .flag(f | SettingFlag::ZeroFill);
            // The PROFINET addresses start at B + 32: for the internal module, IP address
            // 8032..8035 and gateway up to 8043.
            addresses(t, "spinedit" + S + "CommPROFINET_", uint16_t(B + 32), line + " PROFINET", f);
        }
    }

    if (!m.compiled) {
        // Loaded by nothing and compiled by nothing; the other pages' boxes are enable bits
        // of the protection block.
        t.group(CommsConnectionCaption);
        // These two boxes are bits 0 and 1 of byte B, the byte the type combo also names. Both
        // carry LayoutOnly, since only the GOT module reaches this branch.
        t.check(keep("checkbox" + S + "CommsCommsLostWarnEn"), "Comms lost warning enabled", B, 0).flag(shown);
        t.check(keep("checkbox" + S + "CommsCommsLostTripEn"), "Comms lost trip enabled", B, 1).flag(shown);
    }
}

} // namespace

std::span<const CommsModule> commsModules() { return Modules; }

const std::vector<SettingDef>& commsSettings()
{
    // The rows are built once, on the first call, in the order of Modules: internal, external,
    // GOT.
    static const std::vector<SettingDef> rows = [] {
        SettingRows t;
        for (const CommsModule& m : Modules)
            module(t, m);
        return t.take();
    }();
    return rows;
}

int commsTypeOf(const CommsModule& m, const SettingDef& row)
{
    // Rows with no group box, or from another page, give 0 at once.
    if (!row.group || !row.page || std::string_view(row.page) != m.page)
        return 0;
    // A row in group " Modbus-RTU " on the internal page gives 2. Rows in " Module type " or "
    // Connection settings " match no caption and give 0.
    for (std::size_t i = 1; i < m.typeCaptions.size(); ++i)
        if (m.typeCaptions[i] && std::string_view(m.typeCaptions[i]) == row.group)
            return int(i);
    return 0;
}

const CommsModule* commsModuleOf(const SettingDef& row)
{
    // The first module whose page name equals the row's page wins.
    for (const CommsModule& m : Modules)
        if (row.page && std::string_view(row.page) == m.page)
            return &m;
    return nullptr;
}

std::span<const ConfigCellDef> configCells(const CommsModule& m)
{
    // One cell list per module, built on the first call and indexed like Modules.
    static const std::array<std::vector<ConfigCellDef>, std::size(Modules)> cells = [] {
        std::array<std::vector<ConfigCellDef>, std::size(Modules)> all;
        for (std::size_t i = 0; i < std::size(Modules); ++i) {
            const CommsModule& mod = Modules[i];
            const std::string what = mod.cellLine;
            char buf[80];
            for (int c = 1; c <= 3; ++c)
                for (int r = 1; r <= 16; ++r) {
                    std::snprintf(buf, sizeof buf, " word %d bit %02d value not found.", c - 1, r - 1);
                    // Each column has 16 two-byte codes, so 32 bytes per column. Internal column
                    // 2, row 3 is 8382 + 32 + 4 = 8418. The lines number words and bits from 0,
                    // for example " word 1 bit 02".
                    all[i].push_back({uint16_t(mod.bitsOffset + 32 * (c - 1) + 2 * (r - 1)), uint8_t(c), uint8_t(r), 3,
                                      true, mod.compiled ? keep(what + buf) : nullptr});
                }
            for (int r = 0; r <= 9; ++r) {
                std::snprintf(buf, sizeof buf, " word %d value not found.", r + 3);
                // The 10 word cells follow at wordsOffset + 2r and are named words 3..12 in the
                // lines. For the internal module the bits grid ends at 8382 + 96 = 8478, where the
                // words grid begins.
                all[i].push_back({uint16_t(mod.wordsOffset + 2 * r), 1, uint8_t(r), 4, false,
                                  mod.compiled ? keep(what + buf) : nullptr});
            }
        }
        return all;
    }();
    // The index comes from the address of `m`, so `m` must be one of the entries commsModules()
    // returns.
    const auto i = std::size_t(&m - Modules);
    return i < cells.size() ? std::span<const ConfigCellDef>(cells[i]) : std::span<const ConfigCellDef>();
}

QString moduleMacText(const uint8_t* sixBytes)
{
    QString s;
    // Each byte becomes two uppercase hex digits followed by a blank, for example 0x0a gives "0A
    // ".
    for (int i = 0; i < 6; ++i)
        s += QStringLiteral("%1 ").arg(sixBytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

// A second example: 0x30 gives "3A".
QString moduleRevisionText(uint8_t b) { return QString::number(b >> 4) + QChar(char16_t(65 + (b & 0x0F))); }

QString profinetStatusText(uint8_t status)
{
    switch (status) {
    case 0: return QStringLiteral("INIT");
    case 1: return QStringLiteral("PARAM NEEDED");
    case 3: return QStringLiteral("CONFIG NEEDED");
    case 7: return QStringLiteral("DATA EXCHANGE");
    // Values not listed are shown with their number, for example 2 gives "UNKNOWN 2".
    default: return QStringLiteral("UNKNOWN %1").arg(status);
    }
}
