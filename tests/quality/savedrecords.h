#pragma once
// The records that the save loop writes one after the other: record k is
// registered to "Ana Lima" and has its first k % 85 slots solved, each entry
// naming k, so that records of neighbouring k differ in content and length.

#include <string>

#include "storage/record.h"

namespace dozura::test {

inline LineList savedRecord(long k)
{
    LineList record = freshRecord();
    record.setLine(FirstNameLine, "Ana");
    record.setLine(SurnameLine, "Lima");
    record.setLine(RegistrationLine, "0");
    record.setLine(0, "save " + std::to_string(k));
    const long solved = k % 85;
    for (long i = 0; i < solved; ++i)
        record.setLine(FirstSlotLine + static_cast<std::size_t>(i),
                       ResultEntry(static_cast<int>(k % 1000 + 1), std::to_string(i) + " min " + std::to_string(k % 60 + 1) + " s"));
    return record;
}

// The k of a record written by savedRecord, or -1 when it is none of them.
inline long savedRecordNumber(const LineList &record)
{
    const std::string &mark = record.line(0);
    if (mark.rfind("save ", 0) != 0)
        return -1;
    long k = 0;
    try {
        k = std::stol(mark.substr(5));
    } catch (...) {
        return -1;
    }
    return k >= 0 && savedRecord(k) == record ? k : -1;
}

} // namespace dozura::test
