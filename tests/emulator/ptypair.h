#pragma once
// One pseudo-terminal pair. The slave end is what a serial port client opens by
// its path; the emulator keeps the master end and also holds the slave open, so
// that the line stays up (no hang-up) while no client has it open.
#include <QString>

class PtyPair
{
public:
    PtyPair() = default;
    ~PtyPair() { close(); }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // Opens a new pair in raw mode (no echo, no line editing) at 19200 8N1.
    bool open(QString *error = nullptr);
    // Closes both ends; a client that still has the slave open sees a hang-up.
    void close();

    bool isOpen() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    QString slavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};
