#pragma once
// Creates the program's fifteen forms for a test, with the name lists read from a folder
// of the test's choosing (the shipped lists by default), and destroys them afterwards.
#include <QString>

QString shippedListFolder();

class FormsFixture {
public:
    explicit FormsFixture(const QString& listFolder = shippedListFolder(), bool runCycle = false);
    ~FormsFixture();
    FormsFixture(const FormsFixture&) = delete;
    FormsFixture& operator=(const FormsFixture&) = delete;
};
