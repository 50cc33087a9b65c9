#pragma once

#include <QByteArray>
#include <vector>

// The sizes at which a write of a record file can be cut short: where each of its lines begins and
// halfway through it. A save stopped at any of them must leave the previous file whole.
inline std::vector<qsizetype> cutsAtEveryRecord(const QByteArray& bytes) {
    std::vector<qsizetype> cuts;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype lineEnd = bytes.indexOf("\r\n", start);
        const qsizetype next = lineEnd < 0 ? bytes.size() : lineEnd + 2;
        cuts.push_back(start);
        cuts.push_back((start + next) / 2);
        start = next;
    }
    return cuts;
}
