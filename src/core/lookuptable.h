#pragma once
// The names behind the relay's codes: six lists, each read from a file beside the program,
// in which line k names code k after its first six characters.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

enum LookUpColumn : int {
    LookUpColInpSig = 1,    // digital signals
    LookUpColAnaInp = 2,    // comparator inputs
    LookUpColConfBits = 3,  // comms configuration bits
    LookUpColConfWords = 4, // comms configuration words and analog output sources
    LookUpColSpeedSw = 5,   // speed switch inputs
    LookUpColSimTrig = 6,   // relay status bits
};

// The list files in column order (column 1 first).
extern const std::array<const char*, 6> DropDownListFiles;

// Splits the bytes of a list file into names: line i gives code i; CR, LF and CRLF all end a
// line; a line of six characters or fewer gives an empty name. The text is UTF-8 when it is
// valid UTF-8, otherwise Windows-1252. Lines past the 65,536th name no code and are dropped.
QStringList parseNameList(const QByteArray& bytes);
// Splits into lines only (the decoding and line-end rules above), for the debug view.
QStringList splitListLines(const QByteArray& bytes);
// The names of split lines (parseNameList without the splitting).
QStringList namesFromLines(QStringList lines);

class LookupTable {
public:
    static constexpr int Codes = 65536;
    static constexpr int Columns = 7; // column 0 is the code itself, for display

    LookupTable();
    // The name of code in column (1..6); empty when the code has no name or is out of range.
    const QString& name(int column, int code) const;
    // The code of the first row naming `text` exactly in column, or -1.
    int codeOf(int column, const QString& text) const;
    void setColumn(int column, const QStringList& names);
    void clear();
    // The non-empty names of a column in code order (a name standing in several rows comes
    // once for each row).
    QStringList namesInCodeOrder(int column, int codeBound = Codes) const;
    // The same names sorted the way a sorted pick list orders them: without regard to case,
    // equal names keeping code order.
    QStringList sortedNames(int column, int codeBound = Codes) const;
    // Display text of any cell, as the grid shows it (row 0 is the header row).
    QString cellText(int column, int row) const;

private:
    std::array<std::vector<QString>, 6> cols_;
};
