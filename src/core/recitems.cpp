/*
 * Builds a fixed table of recordable items and turns any item into a number for the current
 * moment. Each item pairs a display label with one source: a bit of the live data image, the alarm
 * indicator state, a numeric field of the live register map with a scaling rule, or no source at
 * all. buildItems lays the items out by position, so an item's slot in the table is its index for
 * every caller. items() builds that table once and hands out a read-only view of it. Both value()
 * overloads read a Sources snapshot (live image, alarm state, product id) and return 0/1 for bits
 * and scaled doubles for levels.
 */
#include "core/recitems.h"

#include <array>

namespace RecItems {
namespace {

namespace M = ActValRegisterMap;

// Makes a Flag item that reads bit `bit` of the live word at byte offset `word`. The text stays
// null here because buildItems fills it in afterwards. Width and scale are left at their defaults,
// since value() never reads them for Flag items. Example: flag(216, 5) is later evaluated as
// s.live.bit(216, 5), giving 1.0 when that bit is set.
Item flag(uint16_t word, uint8_t bit) { return {nullptr, Kind::Flag, word, bit}; }
// The Summary kind carries no offset or bit. value() answers it from s.alarmLed alone, so this row
// follows the alarm indicator state passed in the snapshot rather than any word of the live image.
Item summaryAlarm() { return {nullptr, Kind::Summary}; }
// Copies the register-map field's byte offset and width into the item and sets the bit to 0, which
// Level items never read. The width later decides between a one-byte and a two-byte read. Scale
// defaults to One, so the raw reading is returned unchanged unless the row names another rule.
Item level(const M::Field& f, Scale scale = Scale::One) { return {nullptr, Kind::Level, f.offset, 0, f.width, scale}; }
// A row with Kind::None evaluates to 0.0 every time. It still takes its place in the positional
// table, so the indices of the rows after it do not shift.
Item noSource() { return {nullptr, Kind::None}; }

// Pairs a label with its source so the table below reads one line per item. It is used only inside
// buildItems and is discarded once its contents are copied into Item.
struct Row {
    // The pointer itself, not a copy of the characters, ends up in Item::text. It must therefore
    // outlive the cached table. The string literals used here have static storage, so they do. The
    // leading space is part of the label as stored.
    const char* text;
    // Built by the flag, summaryAlarm, level or noSource helpers, all of which leave text null.
    Item source;
};

// The position of each row is its index everywhere else: items()[i] and value(i) both use it.
// Inserting, removing or reordering a row renumbers every later item for all callers, so new rows
// belong at the end. A bit may appear under more than one label; for example, word 150 bit 1 backs
// both the masked trip flag row and the trip flag mask row, and each keeps its own index. Level
// rows take offset and width from the register map instead of literal numbers.
std::array<Item, Count> buildItems()
{
    // Flag rows name the live word by its byte offset: the status words from 148, the
    // harmonic-high words from 156, the warning, alarm and trip words from 180, 204 and 228
    // (ANSI 77 alarm and trip in their twelfth words, 226 and 250), the PLC, field input,
    // relay, logic and starter words from 324 and the ANSI 77 warnings at 376 and 378.
    const Row rows[Count] = {
        {" AF 4 to 20mA communication lost", flag(216, 5)}, // 0
        {" AF Analogue input 1 high low", flag(218, 0)}, // 1
        {" AF Analogue input 1 low high", flag(218, 1)}, // 2
        {" AF Analogue input 2 high low", flag(218, 2)}, // 3
        {" AF Analogue input 2 low high", flag(218, 3)}, // 4
        {" AF Analogue output 1 high low", flag(218, 4)}, // 5
        {" AF Analogue output 1 low high", flag(218, 5)}, // 6
        {" AF Analogue output 2 high low", flag(218, 6)}, // 7
        {" AF Analogue output 2 low high", flag(218, 7)}, // 8
        {" AF Breaker monitor", flag(216, 1)}, // 9
        {" AF Breaker wear", flag(216, 12)}, // 10
        {" AF Earth fault", flag(212, 3)}, // 11
        {" AF Earth leakage", flag(212, 2)}, // 12
        {" AF Earth leakage connection lost", flag(216, 9)}, // 13
        {" AF Power factor limit", noSource()}, // 14
        {" AF Apparent power limit", noSource()}, // 15
        {" AF connection failed", flag(216, 8)}, // 16
        {" AF Current demand exceeded", flag(206, 15)}, // 17
        {" AF Current minimum load", flag(204, 8)}, // 18
        {" AF Current peak demand exceeded", flag(210, 14)}, // 19
        {" AF Current single phase", flag(204, 2)}, // 20
        {" AF Current THD magnitude", flag(204, 7)}, // 21
        {" AF Current THD percentage", flag(204, 11)}, // 22
        {" AF Current unbalance", flag(204, 1)}, // 23
        {" AF Direction active power", noSource()}, // 24
        {" AF Direction reactive power", noSource()}, // 25
        {" AF I0 zero sequence", flag(204, 5)}, // 26
        {" AF I1 positive sequence", noSource()}, // 27
        {" AF I2 negative sequence", flag(204, 4)}, // 28
        {" AF kVA demand exceeded", flag(206, 14)}, // 29
        {" AF kVA peak demand exceeded", flag(210, 13)}, // 30
        {" AF kVAr demand exceeded", flag(206, 13)}, // 31
        {" AF kVAr peak demand exceeded", flag(210, 12)}, // 32
        {" AF kWatt demand exceeded", flag(206, 12)}, // 33
        {" AF kWatt peak demand exceeded", flag(210, 11)}, // 34
        {" AF Maximum Volts per Hz", flag(208, 6)}, // 35
        {" AF Minimum Volts per Hz", flag(208, 5)}, // 36
        {" AF Over current", flag(204, 0)}, // 37
        {" AF Over voltage", flag(208, 0)}, // 38
        {" AF Phase angle", noSource()}, // 39
        {" AF Rate of frequency change", flag(208, 7)}, // 40
        {" AF Running stall condition", flag(204, 10)}, // 41
        {" AF Short circuit", flag(204, 9)}, // 42
        {" AF Under voltage", flag(208, 1)}, // 43
        {" AF V0 zero sequence", noSource()}, // 44
        {" AF V1 positive sequence", noSource()}, // 45
        {" AF V2 negative sequence", noSource()}, // 46
        {" AF Vectorial stall", flag(204, 12)}, // 47
        {" AF Volt high line frequency", flag(208, 4)}, // 48
        {" AF Volt low line frequency", flag(208, 3)}, // 49
        {" AF Voltage not present", flag(210, 9)}, // 50
        {" AF Voltage phase rotation", flag(208, 8)}, // 51
        {" AF Voltage symmetry", flag(208, 2)}, // 52
        {" AF Voltage THD magnitude", flag(208, 13)}, // 53
        {" AF Voltage THD percentage", flag(208, 12)}, // 54
        {" AF Emergency stop", flag(216, 14)}, // 55
        {" AF Execution fault", flag(222, 1)}, // 56
        {" AF External comms module communication lost", flag(216, 7)}, // 57
        {" AF Feedback fault", flag(222, 2)}, // 58
        {" AF Frozen contact", flag(216, 11)}, // 59
        {" AF Insulation lockout", flag(212, 4)}, // 60
        {" AF Internal comms module communication lost", flag(216, 4)}, // 61
        {" AF IO expander communication lost", flag(216, 2)}, // 62
        {" AF Load settings error", flag(222, 3)}, // 63
        {" AF Lockout active", flag(216, 13)}, // 64
        {" AF One start left", flag(222, 0)}, // 65
        {" AF RTD 1 high low", flag(218, 8)}, // 66
        {" AF RTD 1 low high", flag(218, 9)}, // 67
        {" AF RTD 10 high low", flag(220, 10)}, // 68
        {" AF RTD 10 low high", flag(220, 11)}, // 69
        {" AF RTD 11 high low", flag(220, 12)}, // 70
        {" AF RTD 11 low high", flag(220, 13)}, // 71
        {" AF RTD 12 high low", flag(220, 14)}, // 72
        {" AF RTD 12 low high", flag(220, 15)}, // 73
        {" AF RTD 2 high low", flag(218, 10)}, // 74
        {" AF RTD 2 low high", flag(218, 11)}, // 75
        {" AF RTD 3 high low", flag(218, 12)}, // 76
        {" AF RTD 3 low high", flag(218, 13)}, // 77
        {" AF RTD 4 high low", flag(218, 14)}, // 78
        {" AF RTD 4 low high", flag(218, 15)}, // 79
        {" AF RTD 5 high low", flag(220, 0)}, // 80
        {" AF RTD 5 low high", flag(220, 1)}, // 81
        {" AF RTD 6 high low", flag(220, 2)}, // 82
        {" AF RTD 6 low high", flag(220, 3)}, // 83
        {" AF RTD 7 high low", flag(220, 4)}, // 84
        {" AF RTD 7 low high", flag(220, 5)}, // 85
        {" AF RTD 8 high low", flag(220, 6)}, // 86
        {" AF RTD 8 low high", flag(220, 7)}, // 87
        {" AF RTD 9 high low", flag(220, 8)}, // 88
        {" AF RTD 9 low high", flag(220, 9)}, // 89
        {" AF RTD04 module communication lost", flag(216, 3)}, // 90
        {" AF RTD08 module communication lost", flag(216, 15)}, // 91
        {" AF Speed 01 run or start up stall error", noSource()}, // 92
        {" AF Speed 02 run or start up stall error", noSource()}, // 93
        {" AF Trip monitor", flag(216, 0)}, // 94
        {" AF Unauthorized current", flag(204, 13)}, // 95
        {" AF User trip 1", flag(222, 4)}, // 96
        {" AF User trip 2", flag(222, 5)}, // 97
        {" AF User trip 3", flag(222, 6)}, // 98
        {" AF User trip 4", flag(222, 7)}, // 99
        {" Alarm flag mask", summaryAlarm()}, // 100
        {" Earth leakage level mA", level(M::EarthLeakage)}, // 101
        {" I0 zero seq. % level", level(M::ZeroSeqCurrent)}, // 102
        {" I1 pos. seq. % level", level(M::PosSeqCurrent)}, // 103
        {" I2 neg. seq. % level", level(M::NegSeqCurrent)}, // 104
        {" IL % Level", level(M::HighestLoad, Scale::ModelTenths)}, // 105
        {" IL1 % Level", level(M::LoadIL1, Scale::ModelTenths)}, // 106
        {" IL2 % Level", level(M::LoadIL2, Scale::ModelTenths)}, // 107
        {" IL3 % Level", level(M::LoadIL3, Scale::ModelTenths)}, // 108
        {" Power CosPi level", level(M::PowerFactor, Scale::Hundredths)}, // 109
        {" ROFOC level Df/Dt", level(M::Rofoc, Scale::Tenths)}, // 110
        {" TC used level %", level(M::ThermalCapLeft, Scale::ThermalUsed)}, // 111
        {" V0 zero seq. % level", noSource()}, // 112
        {" V1 pos. seq. % level", noSource()}, // 113
        {" V2 neg. seq. % level", noSource()}, // 114
        {" VL frequency", level(M::LineFrequency, Scale::Tenths)}, // 115
        {" VL line Level", level(M::HighestPhaseVoltage, Scale::LineModelTenths)}, // 116
        {" VL symmetry level %", level(M::VoltageSymmetry)}, // 117
        {" VL V/Hz level", level(M::VoltsPerHertz, Scale::Tenths)}, // 118
        {" VL1 phase Level", level(M::VoltageVL1, Scale::ModelTenths)}, // 119
        {" VL2 phase Level", level(M::VoltageVL2, Scale::ModelTenths)}, // 120
        {" VL3 phase Level", level(M::VoltageVL3, Scale::ModelTenths)}, // 121
        {" Digital field input 01", flag(336, 0)}, // 122
        {" Digital field input 02", flag(336, 1)}, // 123
        {" Digital field input 03", flag(336, 2)}, // 124
        {" Digital field input 04", flag(336, 3)}, // 125
        {" Digital field input 05", flag(336, 4)}, // 126
        {" Digital field input 06", flag(336, 5)}, // 127
        {" Digital field input 07", flag(336, 6)}, // 128
        {" Digital field input 08", flag(336, 7)}, // 129
        {" Digital field input 09", flag(336, 8)}, // 130
        {" Digital field input 10", flag(336, 9)}, // 131
        {" Digital field input 11", flag(336, 10)}, // 132
        {" Digital field input 12", flag(336, 11)}, // 133
        {" Digital field input 13", flag(336, 12)}, // 134
        {" Digital field input 14", flag(336, 13)}, // 135
        {" Digital field input 15", flag(336, 14)}, // 136
        {" Insulation level kOhm", level(M::InsulationLevel)}, // 137
        {" LF Comp 1 between", flag(342, 3)}, // 138
        {" LF Comp 1 high", flag(342, 1)}, // 139
        {" LF Comp 1 high high", flag(342, 0)}, // 140
        {" LF Comp 1 high low", flag(342, 2)}, // 141
        {" LF Comp 1 low", flag(342, 5)}, // 142
        {" LF Comp 1 low high", flag(342, 4)}, // 143
        {" LF Comp 1 low low", flag(342, 6)}, // 144
        {" LF Comp 2 between", flag(342, 11)}, // 145
        {" LF Comp 2 high", flag(342, 9)}, // 146
        {" LF Comp 2 high high", flag(342, 8)}, // 147
        {" LF Comp 2 high low", flag(342, 10)}, // 148
        {" LF Comp 2 low", flag(342, 13)}, // 149
        {" LF Comp 2 low high", flag(342, 12)}, // 150
        {" LF Comp 2 low low", flag(342, 14)}, // 151
        {" LF Counter A output", flag(340, 0)}, // 152
        {" LF Counter B output", flag(340, 1)}, // 153
        {" LF Ext Comms reset", flag(340, 10)}, // 154
        {" LF Field reset", flag(340, 12)}, // 155
        {" LF GOT reset", flag(340, 15)}, // 156
        {" LF Int Comms reset", flag(340, 11)}, // 157
        {" LF Latch A output", flag(338, 14)}, // 158
        {" LF Latch B output", flag(338, 15)}, // 159
        {" LF Min Load restart flag", flag(340, 13)}, // 160
        {" LF Pulse generator output", flag(340, 5)}, // 161
        {" LF Reset push button", flag(340, 14)}, // 162
        {" LF RTC output", flag(340, 2)}, // 163
        {" LF Status reporter", flag(150, 2)}, // 164
        {" LF Table 1 output", flag(338, 8)}, // 165
        {" LF Table 2 output", flag(338, 9)}, // 166
        {" LF Table 3 output", flag(338, 10)}, // 167
        {" LF Table 4 output", flag(338, 11)}, // 168
        {" LF Table 5 output", flag(338, 12)}, // 169
        {" LF Table 6 output", flag(338, 13)}, // 170
        {" LF TC high", flag(342, 7)}, // 171
        {" LF TC high high", flag(342, 15)}, // 172
        {" LF Timer A output", flag(340, 6)}, // 173
        {" LF Timer B output", flag(340, 8)}, // 174
        {" PLC Ext input 00", flag(330, 0)}, // 175
        {" PLC Ext input 01", flag(330, 1)}, // 176
        {" PLC Ext input 02", flag(330, 2)}, // 177
        {" PLC Ext input 03", flag(330, 3)}, // 178
        {" PLC Ext input 04", flag(330, 4)}, // 179
        {" PLC Ext input 05", flag(330, 5)}, // 180
        {" PLC Ext input 06", flag(330, 6)}, // 181
        {" PLC Ext input 07", flag(330, 7)}, // 182
        {" PLC Ext input 08", flag(330, 8)}, // 183
        {" PLC Ext input 09", flag(330, 9)}, // 184
        {" PLC Ext input 10", flag(330, 10)}, // 185
        {" PLC Ext input 11", flag(330, 11)}, // 186
        {" PLC Ext input 12", flag(330, 12)}, // 187
        {" PLC Ext input 13", flag(330, 13)}, // 188
        {" PLC Ext input 14", flag(330, 14)}, // 189
        {" PLC Ext input 15", flag(330, 15)}, // 190
        {" PLC Ext word 1", noSource()}, // 191
        {" PLC Ext word 2", noSource()}, // 192
        {" PLC Int input 00", flag(324, 0)}, // 193
        {" PLC Int input 01", flag(324, 1)}, // 194
        {" PLC Int input 02", flag(324, 2)}, // 195
        {" PLC Int input 03", flag(324, 3)}, // 196
        {" PLC Int input 04", flag(324, 4)}, // 197
        {" PLC Int input 05", flag(324, 5)}, // 198
        {" PLC Int input 06", flag(324, 6)}, // 199
        {" PLC Int input 07", flag(324, 7)}, // 200
        {" PLC Int input 08", flag(324, 8)}, // 201
        {" PLC Int input 09", flag(324, 9)}, // 202
        {" PLC Int input 10", flag(324, 10)}, // 203
        {" PLC Int input 11", flag(324, 11)}, // 204
        {" PLC Int input 12", flag(324, 12)}, // 205
        {" PLC Int input 13", flag(324, 13)}, // 206
        {" PLC Int input 14", flag(324, 14)}, // 207
        {" PLC Int input 15", flag(324, 15)}, // 208
        {" PLC Int word 1", noSource()}, // 209
        {" PLC Int word 2", noSource()}, // 210
        {" Relay 1 output", flag(338, 0)}, // 211
        {" Relay 2 output", flag(338, 1)}, // 212
        {" Relay 3 output", flag(338, 2)}, // 213
        {" Relay 4 output", flag(338, 3)}, // 214
        {" Relay 5 output", flag(338, 4)}, // 215
        {" Relay 6 output", flag(338, 5)}, // 216
        {" Relay 7 output", flag(338, 6)}, // 217
        {" Relay 8 output", flag(338, 7)}, // 218
        {" SF Any interlock active", flag(350, 10)}, // 219
        {" SF Any stop active", flag(350, 9)}, // 220
        {" SF Auto forward fast active", flag(354, 0)}, // 221
        {" SF Auto forward slow active", flag(354, 1)}, // 222
        {" SF Auto interlock active", flag(354, 2)}, // 223
        {" SF Auto reverse fast active", flag(354, 5)}, // 224
        {" SF Auto reverse slow active", flag(354, 4)}, // 225
        {" SF Auto stop active", flag(354, 3)}, // 226
        {" SF Backspin timer active", flag(350, 6)}, // 227
        {" SF Breaker fault warning", flag(148, 5)}, // 228
        {" SF DC brake timer active", flag(350, 8)}, // 229
        {" SF Emergency stop active", flag(350, 11)}, // 230
        {" SF Feedback forward active", flag(350, 2)}, // 231
        {" SF Feedback reverse active", flag(350, 3)}, // 232
        {" SF IL1 fundamental 00 high", flag(156, 0)}, // 233
        {" SF IL1 fundamental 01 high", flag(156, 1)}, // 234
        {" SF IL1 fundamental 02 high", flag(156, 2)}, // 235
        {" SF IL1 fundamental 03 high", flag(156, 3)}, // 236
        {" SF IL1 fundamental 04 high", flag(156, 4)}, // 237
        {" SF IL1 fundamental 05 high", flag(156, 5)}, // 238
        {" SF IL1 fundamental 06 high", flag(156, 6)}, // 239
        {" SF IL1 fundamental 07 high", flag(156, 7)}, // 240
        {" SF IL1 fundamental 08 high", flag(156, 8)}, // 241
        {" SF IL1 fundamental 09 high", flag(156, 9)}, // 242
        {" SF IL2 fundamental 00 high", flag(160, 0)}, // 243
        {" SF IL2 fundamental 01 high", flag(160, 1)}, // 244
        {" SF IL2 fundamental 02 high", flag(160, 2)}, // 245
        {" SF IL2 fundamental 03 high", flag(160, 3)}, // 246
        {" SF IL2 fundamental 04 high", flag(160, 4)}, // 247
        {" SF IL2 fundamental 05 high", flag(160, 5)}, // 248
        {" SF IL2 fundamental 06 high", flag(160, 6)}, // 249
        {" SF IL2 fundamental 07 high", flag(160, 7)}, // 250
        {" SF IL2 fundamental 08 high", flag(160, 8)}, // 251
        {" SF IL2 fundamental 09 high", flag(160, 9)}, // 252
        {" SF IL3 fundamental 00 high", flag(164, 0)}, // 253
        {" SF IL3 fundamental 01 high", flag(164, 1)}, // 254
        {" SF IL3 fundamental 02 high", flag(164, 2)}, // 255
        {" SF IL3 fundamental 03 high", flag(164, 3)}, // 256
        {" SF IL3 fundamental 04 high", flag(164, 4)}, // 257
        {" SF IL3 fundamental 05 high", flag(164, 5)}, // 258
        {" SF IL3 fundamental 06 high", flag(164, 6)}, // 259
        {" SF IL3 fundamental 07 high", flag(164, 7)}, // 260
        {" SF IL3 fundamental 08 high", flag(164, 8)}, // 261
        {" SF IL3 fundamental 09 high", flag(164, 9)}, // 262
        {" SF In service CTMB01", flag(148, 0)}, // 263
        {" SF Interlock active", flag(148, 14)}, // 264
        {" SF Local forward fast active", flag(352, 0)}, // 265
        {" SF Local forward slow active", flag(352, 1)}, // 266
        {" SF Local interlock active", flag(352, 2)}, // 267
        {" SF Local reverse fast active", flag(352, 5)}, // 268
        {" SF Local reverse slow active", flag(352, 4)}, // 269
        {" SF Local stop active", flag(352, 3)}, // 270
        {" SF Location selection bit lsb", flag(350, 0)}, // 271
        {" SF Location selection bit msb", flag(350, 1)}, // 272
        {" SF Lockout active", flag(350, 12)}, // 273
        {" SF Main contact slug trip", flag(154, 2)}, // 274
        {" SF Masked alarm flag", flag(150, 0)}, // 275
        {" SF Masked trip flag", flag(150, 1)}, // 276
        {" SF MCCB slug trip", flag(154, 1)}, // 277
        {" SF Motor run 00", flag(356, 0)}, // 278
        {" SF Motor run 01", flag(356, 1)}, // 279
        {" SF Motor run 02", flag(356, 2)}, // 280
        {" SF Motor run 03", flag(356, 3)}, // 281
        {" SF Motor run 04", flag(356, 4)}, // 282
        {" SF Motor running", flag(154, 4)}, // 283
        {" SF Motor start up", flag(154, 3)}, // 284
        {" SF Motor stopped", flag(154, 5)}, // 285
        {" SF Pre start warning active", flag(350, 5)}, // 286
        {" SF Pre start warning complete", flag(350, 13)}, // 287
        {" SF Remote forward fast active", flag(352, 6)}, // 288
        {" SF Remote forward slow active", flag(352, 7)}, // 289
        {" SF Remote interlock active", flag(352, 8)}, // 290
        {" SF Remote reverse fast active", flag(352, 11)}, // 291
        {" SF Remote reverse slow active", flag(352, 10)}, // 292
        {" SF Remote stop active", flag(352, 9)}, // 293
        {" SF Run forward fast", flag(148, 9)}, // 294
        {" SF Run forward slow", flag(148, 10)}, // 295
        {" SF Run reverse fast", flag(148, 12)}, // 296
        {" SF Run reverse slow", flag(148, 11)}, // 297
        {" SF star timer active", flag(350, 14)}, // 298
        {" SF Starter ready", flag(148, 15)}, // 299
        {" SF Status reporter ", flag(150, 2)}, // 300
        {" SF Stop active", flag(148, 13)}, // 301
        {" SF Transition timer active", flag(350, 7)}, // 302
        {" SF V lead I", flag(154, 0)}, // 303
        {" SF VL1 fundamental 00 high", flag(168, 0)}, // 304
        {" SF VL1 fundamental 01 high", flag(168, 1)}, // 305
        {" SF VL1 fundamental 02 high", flag(168, 2)}, // 306
        {" SF VL1 fundamental 03 high", flag(168, 3)}, // 307
        {" SF VL1 fundamental 04 high", flag(168, 4)}, // 308
        {" SF VL1 fundamental 05 high", flag(168, 5)}, // 309
        {" SF VL1 fundamental 06 high", flag(168, 6)}, // 310
        {" SF VL1 fundamental 07 high", flag(168, 7)}, // 311
        {" SF VL1 fundamental 08 high", flag(168, 8)}, // 312
        {" SF VL1 fundamental 09 high", flag(168, 9)}, // 313
        {" SF VL2 fundamental 00 high", flag(172, 0)}, // 314
        {" SF VL2 fundamental 01 high", flag(172, 1)}, // 315
        {" SF VL2 fundamental 02 high", flag(172, 2)}, // 316
        {" SF VL2 fundamental 03 high", flag(172, 3)}, // 317
        {" SF VL2 fundamental 04 high", flag(172, 4)}, // 318
        {" SF VL2 fundamental 05 high", flag(172, 5)}, // 319
        {" SF VL2 fundamental 06 high", flag(172, 6)}, // 320
        {" SF VL2 fundamental 07 high", flag(172, 7)}, // 321
        {" SF VL2 fundamental 08 high", flag(172, 8)}, // 322
        {" SF VL2 fundamental 09 high", flag(172, 9)}, // 323
        {" SF VL3 fundamental 00 high", flag(176, 0)}, // 324
        {" SF VL3 fundamental 01 high", flag(176, 1)}, // 325
        {" SF VL3 fundamental 02 high", flag(176, 2)}, // 326
        {" SF VL3 fundamental 03 high", flag(176, 3)}, // 327
        {" SF VL3 fundamental 04 high", flag(176, 4)}, // 328
        {" SF VL3 fundamental 05 high", flag(176, 5)}, // 329
        {" SF VL3 fundamental 06 high", flag(176, 6)}, // 330
        {" SF VL3 fundamental 07 high", flag(176, 7)}, // 331
        {" SF VL3 fundamental 08 high", flag(176, 8)}, // 332
        {" SF VL3 fundamental 09 high", flag(176, 9)}, // 333
        {" SF Volt present", flag(148, 1)}, // 334
        {" Simulation active", flag(336, 15)}, // 335
        {" TF 4 to 20mA communication lost", flag(240, 5)}, // 336
        {" TF Analogue input 1 high high", flag(242, 0)}, // 337
        {" TF Analogue input 1 low low", flag(242, 1)}, // 338
        {" TF Analogue input 2 high high", flag(242, 2)}, // 339
        {" TF Analogue input 2 low low", flag(242, 3)}, // 340
        {" TF Analogue output 1 high high", flag(242, 4)}, // 341
        {" TF Analogue output 1 low low", flag(242, 5)}, // 342
        {" TF Analogue output 2 high high", flag(242, 6)}, // 343
        {" TF Analogue output 2 low low", flag(242, 7)}, // 344
        {" TF Breaker monitor", flag(240, 1)}, // 345
        {" TF Breaker wear", flag(240, 12)}, // 346
        {" TF Earth fault", flag(236, 3)}, // 347
        {" TF Earth leakage", flag(236, 2)}, // 348
        {" TF Earth leakage connection lost", flag(240, 9)}, // 349
        {" TF Apparent power limit", noSource()}, // 350
        {" TF CTMB connection failed", flag(240, 8)}, // 351
        {" TF Current demand exceeded", flag(230, 15)}, // 352
        {" TF Current minimum load", flag(228, 8)}, // 353
        {" TF Current peak demand exceeded", flag(234, 15)}, // 354
        {" TF Current single phase", flag(228, 2)}, // 355
        {" TF Current THD magnitude", flag(228, 7)}, // 356
        {" TF Current THD percentage", flag(228, 11)}, // 357
        {" TF Current unbalance", flag(228, 1)}, // 358
        {" TF Direction active power", noSource()}, // 359
        {" TF Direction reactive power", noSource()}, // 360
        {" TF I0 zero sequence", flag(228, 5)}, // 361
        {" TF I1 positive sequence", noSource()}, // 362
        {" TF I2 negative sequence", flag(228, 4)}, // 363
        {" TF kVA demand exceeded", flag(230, 14)}, // 364
        {" TF kVA peak demand exceeded", flag(234, 14)}, // 365
        {" TF kVAr demand exceeded", flag(230, 13)}, // 366
        {" TF kVAr peak demand exceeded", flag(234, 13)}, // 367
        {" TF kWatt demand exceeded", flag(230, 12)}, // 368
        {" TF kWatt peak demand exceeded", flag(234, 12)}, // 369
        {" TF Maximum Volts per Hz", flag(232, 6)}, // 370
        {" TF Minimum Volts per Hz", flag(232, 5)}, // 371
        {" TF Over current", flag(228, 0)}, // 372
        {" TF Over voltage", flag(232, 0)}, // 373
        {" TF Phase angle", noSource()}, // 374
        {" TF Power factor limit", noSource()}, // 375
        {" TF Rate of frequency change", flag(232, 7)}, // 376
        {" TF Running stall", flag(228, 10)}, // 377
        {" TF Short circuit", flag(228, 9)}, // 378
        {" TF Under voltage", flag(232, 1)}, // 379
        {" TF V0 zero sequence", noSource()}, // 380
        {" TF V1 positive sequence", noSource()}, // 381
        {" TF V2 negative sequence", noSource()}, // 382
        {" TF Vectorial stall", flag(228, 12)}, // 383
        {" TF Volt high line frequency", flag(232, 4)}, // 384
        {" TF Volt low line frequency", flag(232, 3)}, // 385
        {" TF Voltage not present", flag(234, 9)}, // 386
        {" TF Voltage phase rotation", flag(232, 8)}, // 387
        {" TF Voltage symmetry", flag(232, 2)}, // 388
        {" TF Voltage THD magnitude", flag(232, 13)}, // 389
        {" TF Voltage THD percentage", flag(232, 12)}, // 390
        {" TF Emergency stop", flag(240, 14)}, // 391
        {" TF Execution fault", flag(246, 1)}, // 392
        {" TF External comms module communication lost", flag(240, 7)}, // 393
        {" TF Feedback fault", flag(246, 2)}, // 394
        {" TF Frozen contact", flag(240, 11)}, // 395
        {" TF Insulation lockout", flag(236, 4)}, // 396
        {" TF Internal comms module communication lost", flag(240, 4)}, // 397
        {" TF IO expander communication lost", flag(240, 2)}, // 398
        {" TF Load settings error", flag(246, 3)}, // 399
        {" TF Lockout active", flag(240, 13)}, // 400
        {" TF RTD 1 high high", flag(242, 8)}, // 401
        {" TF RTD 1 low low", flag(242, 9)}, // 402
        {" TF RTD 10 high high", flag(244, 10)}, // 403
        {" TF RTD 10 low low", flag(244, 11)}, // 404
        {" TF RTD 11 high high", flag(244, 12)}, // 405
        {" TF RTD 11 low low", flag(244, 13)}, // 406
        {" TF RTD 12 high high", flag(244, 14)}, // 407
        {" TF RTD 12 low low", flag(244, 15)}, // 408
        {" TF RTD 2 high high", flag(242, 10)}, // 409
        {" TF RTD 2 low low", flag(242, 11)}, // 410
        {" TF RTD 3 high high", flag(242, 12)}, // 411
        {" TF RTD 3 low low", flag(242, 13)}, // 412
        {" TF RTD 4 high high", flag(242, 14)}, // 413
        {" TF RTD 4 low low", flag(242, 15)}, // 414
        {" TF RTD 5 high high", flag(244, 0)}, // 415
        {" TF RTD 5 low low", flag(244, 1)}, // 416
        {" TF RTD 6 high high", flag(244, 2)}, // 417
        {" TF RTD 6 low low", flag(244, 3)}, // 418
        {" TF RTD 7 high high", flag(244, 4)}, // 419
        {" TF RTD 7 low low", flag(244, 5)}, // 420
        {" TF RTD 8 high high", flag(244, 6)}, // 421
        {" TF RTD 8 low low", flag(244, 7)}, // 422
        {" TF RTD 9 high high", flag(244, 8)}, // 423
        {" TF RTD 9 low low", flag(244, 9)}, // 424
        {" TF RTD04 module communication lost", flag(240, 3)}, // 425
        {" TF RTD08 module communication lost", flag(240, 15)}, // 426
        {" TF Speed 01 run or start up stall", flag(238, 0)}, // 427
        {" TF Speed 02 run or start up stall", flag(238, 1)}, // 428
        {" TF Starts per hour limit", flag(246, 0)}, // 429
        {" TF Trip monitor", flag(240, 0)}, // 430
        {" TF Unauthorized current", flag(228, 13)}, // 431
        {" TF User trip 1", flag(246, 4)}, // 432
        {" TF User trip 2", flag(246, 5)}, // 433
        {" TF User trip 3", flag(246, 6)}, // 434
        {" TF User trip 4", flag(246, 7)}, // 435
        {" Trip flag mask", flag(150, 1)}, // 436
        {" WF 4 to 20mA communication lost", flag(192, 5)}, // 437
        {" WF Analogue in 1 high low", flag(194, 0)}, // 438
        {" WF Analogue in 1 low high", flag(194, 1)}, // 439
        {" WF Analogue in 2 high low", flag(194, 2)}, // 440
        {" WF Analogue in 2 low high", flag(194, 3)}, // 441
        {" WF Analogue out 1 high low", flag(194, 4)}, // 442
        {" WF Analogue out 1 low high", flag(194, 5)}, // 443
        {" WF Analogue out 2 high low", flag(194, 6)}, // 444
        {" WF Analogue out 2 low high", flag(194, 7)}, // 445
        {" WF Breaker monitor", flag(192, 1)}, // 446
        {" WF Breaker wear", flag(192, 12)}, // 447
        {" WF Earth fault", flag(188, 3)}, // 448
        {" WF CBCT Earth leakage connection lost", flag(192, 9)}, // 449
        {" WF Earth leakage", flag(188, 2)}, // 450
        {" WF CTMB connection failed", flag(192, 8)}, // 451
        {" WF Current demand exceeded", flag(182, 15)}, // 452
        {" WF Current minimum load", flag(180, 8)}, // 453
        {" WF Current peak demand exceeded", flag(186, 14)}, // 454
        {" WF Current single phase", flag(180, 2)}, // 455
        {" WF Current THD magnitude", flag(180, 7)}, // 456
        {" WF Current THD percentage", flag(180, 11)}, // 457
        {" WF Current unbalance", flag(180, 1)}, // 458
        {" WF I0 zero sequence", flag(180, 5)}, // 459
        {" WF I1 positive sequence", noSource()}, // 460
        {" WF I2 negative sequence", flag(180, 4)}, // 461
        {" WF kVA demand exceeded", flag(182, 14)}, // 462
        {" WF kVA peak demand exceeded", flag(186, 13)}, // 463
        {" WF kVAr demand exceeded", flag(182, 13)}, // 464
        {" WF kVAr peak demand exceeded", flag(186, 12)}, // 465
        {" WF kWatt demand exceeded", flag(182, 12)}, // 466
        {" WF kWatt peak demand exceeded", flag(186, 11)}, // 467
        {" WF Maximum Volts per Hz", flag(184, 6)}, // 468
        {" WF Minimum Volts per Hz", flag(184, 5)}, // 469
        {" WF Over current", flag(180, 0)}, // 470
        {" WF Over voltage", flag(184, 0)}, // 471
        {" WF Phase angle", noSource()}, // 472
        {" WF Power factor limit", noSource()}, // 473
        {" WF Rate of frequency change", flag(184, 7)}, // 474
        {" WF Running stall", flag(180, 10)}, // 475
        {" WF Short circuit", flag(180, 9)}, // 476
        {" WF Under voltage", flag(184, 1)}, // 477
        {" WF V THD magnitude high", flag(184, 13)}, // 478
        {" WF V THD percentage high", flag(184, 12)}, // 479
        {" WF V0 zero sequence", noSource()}, // 480
        {" WF V1 positive sequence", noSource()}, // 481
        {" WF V2 negative sequence", noSource()}, // 482
        {" WF Vectorial stall", flag(180, 12)}, // 483
        {" WF Voltage line frequency high", flag(184, 4)}, // 484
        {" WF Voltage line frequency low", flag(184, 3)}, // 485
        {" WF Voltage not present", flag(186, 9)}, // 486
        {" WF Voltage phase rotation", flag(184, 8)}, // 487
        {" WF Voltage symmetry", flag(184, 2)}, // 488
        {" WF Emergency stop", flag(192, 14)}, // 489
        {" WF Execution fault", flag(198, 1)}, // 490
        {" WF External comms module communication lost", flag(192, 7)}, // 491
        {" WF Feedback fault", flag(198, 2)}, // 492
        {" WF Frozen contact", flag(192, 11)}, // 493
        {" WF Insulation lockout", flag(188, 4)}, // 494
        {" WF Internal comms module communication lost", flag(192, 4)}, // 495
        {" WF IO expander communication lost", flag(192, 2)}, // 496
        {" WF Load settings error", flag(198, 3)}, // 497
        {" WF Lockout active", flag(192, 13)}, // 498
        {" WF One start left", flag(198, 0)}, // 499
        {" WF RTD 1 high low", flag(194, 8)}, // 500
        {" WF RTD 1 low high", flag(194, 9)}, // 501
        {" WF RTD 10 high low", flag(196, 10)}, // 502
        {" WF RTD 10 low high", flag(196, 11)}, // 503
        {" WF RTD 11 high low", flag(196, 12)}, // 504
        {" WF RTD 11 low high", flag(196, 13)}, // 505
        {" WF RTD 12 high low", flag(196, 14)}, // 506
        {" WF RTD 12 low high", flag(196, 15)}, // 507
        {" WF RTD 2 high low", flag(194, 10)}, // 508
        {" WF RTD 2 low high", flag(194, 11)}, // 509
        {" WF RTD 3 high low", flag(194, 12)}, // 510
        {" WF RTD 3 low high", flag(194, 13)}, // 511
        {" WF RTD 4 high low", flag(194, 14)}, // 512
        {" WF RTD 4 low high", flag(194, 15)}, // 513
        {" WF RTD 5 high low", flag(196, 0)}, // 514
        {" WF RTD 5 low high", flag(196, 1)}, // 515
        {" WF RTD 6 high low", flag(196, 2)}, // 516
        {" WF RTD 6 low high", flag(196, 3)}, // 517
        {" WF RTD 7 high low", flag(196, 4)}, // 518
        {" WF RTD 7 low high", flag(196, 5)}, // 519
        {" WF RTD 8 high low", flag(196, 6)}, // 520
        {" WF RTD 8 low high", flag(196, 7)}, // 521
        {" WF RTD 9 high low", flag(196, 8)}, // 522
        {" WF RTD 9 low high", flag(196, 9)}, // 523
        {" WF RTD04 module communication lost", flag(192, 3)}, // 524
        {" WF RTD08 module communication lost", flag(192, 15)}, // 525
        {" WF Speed 1 run or start up stall error", flag(190, 0)}, // 526
        {" WF Speed 2 run or start up stall error", flag(190, 1)}, // 527
        {" WF Trip monitor", flag(192, 0)}, // 528
        {" WF Unauthorized current", flag(180, 13)}, // 529
        {" WF User trip 1", flag(198, 4)}, // 530
        {" WF User trip 2", flag(198, 5)}, // 531
        {" WF User trip 3", flag(198, 6)}, // 532
        {" WF User trip 4", flag(198, 7)}, // 533
        {" WF ANSI77O Ch1 high, high", flag(376, 0)}, // 534
        {" WF ANSI77O Ch1 high", flag(376, 1)}, // 535
        {" WF ANSI77U Ch1 low", flag(376, 2)}, // 536
        {" WF ANSI77U Ch1 low, low", flag(376, 3)}, // 537
        {" WF ANSI77O Ch2 high, high", flag(376, 4)}, // 538
        {" WF ANSI77O Ch2 high", flag(376, 5)}, // 539
        {" WF ANSI77U Ch2 low", flag(376, 6)}, // 540
        {" WF ANSI77U Ch2 low, low", flag(376, 7)}, // 541
        {" WF ANSI77O Ch3 high, high", flag(376, 8)}, // 542
        {" WF ANSI77O Ch3 high", flag(376, 9)}, // 543
        {" WF ANSI77U Ch3 low", flag(376, 10)}, // 544
        {" WF ANSI77U Ch3 low, low", flag(376, 11)}, // 545
        {" WF ANSI77O Ch4 high, high", flag(376, 12)}, // 546
        {" WF ANSI77O Ch4 high", flag(376, 13)}, // 547
        {" WF ANSI77U Ch4 low", flag(376, 14)}, // 548
        {" WF ANSI77U Ch4 low, low", flag(376, 15)}, // 549
        {" WF ANSI77O Ch5 high, high", flag(378, 0)}, // 550
        {" WF ANSI77O Ch5 high", flag(378, 1)}, // 551
        {" WF ANSI77U Ch5 low", flag(378, 2)}, // 552
        {" WF ANSI77U Ch5 low, low", flag(378, 3)}, // 553
        {" WF ANSI77O Ch6 high, high", flag(378, 4)}, // 554
        {" WF ANSI77O Ch6 high", flag(378, 5)}, // 555
        {" WF ANSI77U Ch6 low", flag(378, 6)}, // 556
        {" WF ANSI77U Ch6 low, low", flag(378, 7)}, // 557
        {" WF ANSI77O Ch7 high, high", flag(378, 8)}, // 558
        {" WF ANSI77O Ch7 high", flag(378, 9)}, // 559
        {" WF ANSI77U Ch7 low", flag(378, 10)}, // 560
        {" WF ANSI77U Ch7 low, low", flag(378, 11)}, // 561
        {" WF ANSI77O Ch8 high, high", flag(378, 12)}, // 562
        {" WF ANSI77O Ch8 high", flag(378, 13)}, // 563
        {" WF ANSI77U Ch8 low", flag(378, 14)}, // 564
        {" WF ANSI77U Ch8 low, low", flag(378, 15)}, // 565
        {" AF ANSI77O Ch1 high, high", flag(226, 0)}, // 566
        {" AF ANSI77U Ch1 low, low", flag(226, 1)}, // 567
        {" AF ANSI77O Ch2 high, high", flag(226, 2)}, // 568
        {" AF ANSI77U Ch2 low, low", flag(226, 3)}, // 569
        {" AF ANSI77O Ch3 high, high", flag(226, 4)}, // 570
        {" AF ANSI77U Ch3 low, low", flag(226, 5)}, // 571
        {" AF ANSI77O Ch4 high, high", flag(226, 6)}, // 572
        {" AF ANSI77U Ch4 low, low", flag(226, 7)}, // 573
        {" AF ANSI77O Ch5 high, high", flag(226, 8)}, // 574
        {" AF ANSI77U Ch5 low, low", flag(226, 9)}, // 575
        {" AF ANSI77O Ch6 high, high", flag(226, 10)}, // 576
        {" AF ANSI77U Ch6 low, low", flag(226, 11)}, // 577
        {" AF ANSI77O Ch7 high, high", flag(226, 12)}, // 578
        {" AF ANSI77U Ch7 low, low", flag(226, 13)}, // 579
        {" AF ANSI77O Ch8 high, high", flag(226, 14)}, // 580
        {" AF ANSI77U Ch8 low, low", flag(226, 15)}, // 581
        {" TF ANSI77O Ch1 high, high", flag(250, 0)}, // 582
        {" TF ANSI77U Ch1 low, low", flag(250, 1)}, // 583
        {" TF ANSI77O Ch2 high, high", flag(250, 2)}, // 584
        {" TF ANSI77U Ch2 low, low", flag(250, 3)}, // 585
        {" TF ANSI77O Ch3 high, high", flag(250, 4)}, // 586
        {" TF ANSI77U Ch3 low, low", flag(250, 5)}, // 587
        {" TF ANSI77O Ch4 high, high", flag(250, 6)}, // 588
        {" TF ANSI77U Ch4 low, low", flag(250, 7)}, // 589
        {" TF ANSI77O Ch5 high, high", flag(250, 8)}, // 590
        {" TF ANSI77U Ch5 low, low", flag(250, 9)}, // 591
        {" TF ANSI77O Ch6 high, high", flag(250, 10)}, // 592
        {" TF ANSI77U Ch6 low, low", flag(250, 11)}, // 593
        {" TF ANSI77O Ch7 high, high", flag(250, 12)}, // 594
        {" TF ANSI77U Ch7 low, low", flag(250, 13)}, // 595
        {" TF ANSI77O Ch8 high, high", flag(250, 14)}, // 596
        {" TF ANSI77U Ch8 low, low", flag(250, 15)}, // 597
        {" Tele meter 1 level", level(M::teleMeterChannel(1))}, // 598
        {" Tele meter 2 level", level(M::teleMeterChannel(2))}, // 599
        {" Tele meter 3 level", level(M::teleMeterChannel(3))}, // 600
        {" Tele meter 4 level", level(M::teleMeterChannel(4))}, // 601
        {" Tele meter 5 level", level(M::teleMeterChannel(5))}, // 602
        {" Tele meter 6 level", level(M::teleMeterChannel(6))}, // 603
        {" Tele meter 7 level", level(M::teleMeterChannel(7))}, // 604
        {" Tele meter 8 level", level(M::teleMeterChannel(8))}, // 605
    };
    // Value-initialised so the array starts in a defined state. The loop then overwrites every
    // slot from the matching row.
    std::array<Item, Count> out{};
    // `i` is compared with Count as an int and only cast to std::size_t for indexing. Count sizes
    // both `rows` and `out`, so every slot is filled.
    for (int i = 0; i < Count; ++i) {
        // The whole source is copied first, which includes its null text. Setting text before this
        // copy would be undone by it, so the order of these two lines matters.
        out[std::size_t(i)] = rows[i].source;
        // Attaches the label to the copied item, giving each table entry both its source and its
        // display text.
        out[std::size_t(i)].text = rows[i].text;
    }
    // Returned by value. items() keeps the result in a function-local static, so this function
    // runs only on the first call.
    return out;
}

} // namespace

// Returns a read-only view of Count items in index order. It points into static storage, so the
// span and the text pointers inside it stay valid for the rest of the program. Callers can walk it
// to list labels, or index it to evaluate one item.
std::span<const Item> items()
{
    // A function-local static is initialised on the first call only. The language runs that
    // initialisation once even if several threads make the first call together. Every later call
    // returns the same storage. Because the table is const, no caller can change an item.
    static const std::array<Item, Count> table = buildItems();
    // The std::array converts implicitly to std::span<const Item> covering all Count elements.
    return table;
}

// Turns one item into a double for the given snapshot. Flags and the summary become 0.0 or 1.0, so
// they can be plotted on the same axis as numeric levels. Only the members that matter for the
// item's kind are read. For example, a Flag item's width and scale are ignored, and a Summary item
// looks at nothing but s.alarmLed.
double value(const Item& item, const Sources& s)
{
    // This first switch returns at once for the three non-numeric kinds. Level breaks out of it
    // and falls through to the shared read-and-scale code below.
    switch (item.kind) {
    // The offset is the byte offset of a word in the live image, and the bit is the position
    // inside that word.
    case Kind::Flag:
        // Reduces the bit test to 1.0 when set and 0.0 when clear. Example: an item built with
        // flag(336, 2) yields 1.0 exactly when bit 2 of the word at offset 336 is set.
        return s.live.bit(item.offset, item.bit) ? 1.0 : 0.0;
    case Kind::Summary:
        // Ignores offset and bit entirely; only the alarm state supplied by the caller matters.
        return s.alarmLed ? 1.0 : 0.0;
    case Kind::None:
        // Rows with no source always give zero, so they appear as a constant line rather than
        // failing.
        return 0.0;
    case Kind::Level:
        // Leaves the switch so the level is read and scaled by the code that follows.
        break;
    }
    // Width U8 reads a single byte at the offset; any other width reads a 16-bit value. The result
    // is converted to double before scaling so that the divisions below are not integer divisions.
    // For example, a u16 of 503 becomes 503.0 and can later produce 50.3.
    const double raw = double(item.width == M::Width::U8 ? s.live.u8(item.offset) : s.live.u16(item.offset));
    // Product ids above 20 report the model-dependent readings in tenths: id 21 divides by ten, id
    // 20 does not. Only ModelTenths and LineModelTenths consult this.
    const bool modelTenths = s.productId > 20;
    // Picks the scaling rule recorded for the item when its row was built.
    switch (item.scale) {
    case Scale::One:
        // One returns the reading unchanged. For example, a stored 12 for earth leakage is
        // reported as 12.0.
        return raw;
    case Scale::Tenths:
        // A fixed one-decimal field: a raw 503 becomes 50.3, regardless of product id.
        return raw / 10.0;
    case Scale::Hundredths:
        // A fixed two-decimal field, as used for the power-factor row: a raw 95 becomes 0.95.
        return raw / 100.0;
    case Scale::ModelTenths:
        // Depends on the product id. A raw 1234 gives 123.4 when productId is 21 or more, and
        // 1234.0 when it is 20 or less.
        return modelTenths ? raw / 10.0 : raw;
    case Scale::LineModelTenths: {
        // 1.7321 is √3 rounded to four places; multiplying by it turns the highest phase reading
        // into a line value. Example: a raw 230 gives 398.383.
        const double line = raw * 1.7321;
        // The product-id division comes after the multiplication. A raw 2300 with productId 25
        // gives 2300 × 1.7321 = 3983.83, then 398.383. With productId 20 the result stays 3983.83.
        return modelTenths ? line / 10.0 : line;
    }
    // The field read here holds the thermal capacity left, and 100 minus it gives the percentage
    // used. Example: a raw 30 becomes 70.0 used.
    case Scale::ThermalUsed:
        // Signed, as the live page shows it: a byte above 100 gives a small negative value,
        // never a wrapped 65535 that would flatten every other channel on the Y axis.
        return 100.0 - raw;
    }
    // Reached only when scale holds a value that matches none of the cases above; such an item
    // then yields zero.
    return 0.0;
}

// Evaluates an item by its table index. This is the same index that the position of the row in
// buildItems sets.
double value(int i, const Sources& s)
{
    // Both ends are checked before the cast to std::size_t, since casting a negative index would
    // wrap it to a huge value. Out-of-range requests such as -1 or Count return 0.0, which cannot
    // be told apart from a genuine zero reading or a no-source row.
    if (i < 0 || i >= Count)
        return 0.0;
    // Calling items() here builds the table on first use, so this overload works even if items()
    // has never been called before.
    return value(items()[std::size_t(i)], s);
}

} // namespace RecItems
