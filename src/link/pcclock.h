#pragma once
// The PC's local date and time as the relay clock commands read it. A test may put a fixed
// source in its place (an empty source restores the PC clock).
#include <QDateTime>
#include <functional>

QDateTime pcClockNow();
void setPcClockSource(std::function<QDateTime()> source);
