#pragma once

// Canned replies of the AI analyses in the sizes the function writes, for the benchmarks
// that stream or show them: prose that differs per seed, dimension and highlight lists, and
// a deep synthesis of six references (about 15 KB).

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <string>

// A sentence of about `length` characters that differs per `seed`, as notes do.
inline std::string streamBenchProse(int seed, int length)
{
    static const char *const words[] = {"the", "passage", "reads", "as", "a", "promise", "given", "to", "Israel", "and", "taken", "up",
        "by", "the", "apostles", "who", "see", "in", "it", "the", "work", "of", "Christ", "for", "his", "people"};
    std::string out;
    unsigned i = unsigned(seed);
    while (int(out.size()) < length) {
        if (!out.empty()) {
            out += ' ';
        }
        out += words[i % 26];
        i = (i * 7 + 3) % 1000003u;
    }
    return out + ".";
}

inline Json streamBenchDimensions(int seed, int count)
{
    static const char *const keys[] = {"verbal", "theme", "typology", "doctrine", "narrative", "prophecy"};
    Json dimensions = Json::array();
    for (int i = 0; i < count; ++i) {
        dimensions.push_back({{"key", keys[i % 6]}, {"percent", 40 - i * 5}, {"note", streamBenchProse(seed + i, 200)}});
    }
    return dimensions;
}

inline Json streamBenchHighlights(int seed, int count)
{
    Json highlights = Json::array();
    for (int i = 0; i < count; ++i) {
        highlights.push_back({{"text", streamBenchProse(seed + i, 20)}, {"dimension", "theme"}});
    }
    return highlights;
}

inline const char *const kStreamBenchLabels[]
    = {"Romans 5:8", "1 John 4:9-10", "John 3:14-15", "Ephesians 2:4-5", "Romans 8:32", "1 Peter 2:24"};

inline Json streamBenchSynthesisOutput()
{
    Json sourceHighlights = Json::array();
    for (int i = 0; i < 14; ++i) {
        sourceHighlights.push_back(
            {{"text", streamBenchProse(90 + i, 20)}, {"dimension", "theme"}, {"refs", Json::array({1 + i % 6, 1 + (i + 2) % 6})}});
    }
    Json references = Json::array();
    for (int i = 0; i < 6; ++i) {
        // Echoed in lower case, as a model may write labels: each is matched back.
        references.push_back({{"ref", QString::fromUtf8(kStreamBenchLabels[i]).toLower().toStdString()}, {"type", "support"},
            {"summary", streamBenchProse(110 + i, 500)}, {"dimensions", streamBenchDimensions(120 + i * 3, 3)},
            {"target_highlights", streamBenchHighlights(140 + i * 3, 3)},
            {"evidence", {{"theological", streamBenchProse(160 + i, 300)}, {"lexical", streamBenchProse(170 + i, 120)}}}});
    }
    return Json{{"aggregate", {{"summary", streamBenchProse(100, 800)}, {"dimensions", streamBenchDimensions(101, 6)}}},
        {"source_highlights", sourceHighlights}, {"references", references}};
}

inline QStringList streamBenchSentLabels()
{
    QStringList labels;
    for (const char *label : kStreamBenchLabels) {
        labels.append(QString::fromUtf8(label));
    }
    return labels;
}

inline QStringList streamBenchDeltas(const QString &text, int count)
{
    QStringList deltas;
    qsizetype from = 0;
    for (int i = 1; i <= count; ++i) {
        const qsizetype to = text.size() * i / count;
        deltas.append(text.mid(from, to - from));
        from = to;
    }
    return deltas;
}
