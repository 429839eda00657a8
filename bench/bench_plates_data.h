#pragma once

#include <QByteArray>
#include <QString>

// A synthetic plates index: 2,000 plates over 600 chapters (every field filled, a third
// of them anchored at a chapter alone), and a captions file of one caption per reference.
// No artwork data ships, so the benchmarks measure this made-up pack.
namespace BenchPlatesData {

inline QString benchPlateRef(int i)
{
    const int chapter = 1 + (i / 12) % 50;
    return (i % 3 == 0) ? QStringLiteral("Book %1 %2").arg(i % 12).arg(chapter)
                        : QStringLiteral("Book %1 %2:%3").arg(i % 12).arg(chapter).arg(1 + i % 31);
}

inline QByteArray indexJson()
{
    QByteArray text = "{\"version\": 1, \"plates\": [";
    for (int i = 0; i < 2000; ++i) {
        if (i > 0) {
            text += ',';
        }
        const int book = i % 12;
        text += QStringLiteral(R"({"ref": "%1", "book_id": "book%2", "title": "Plate number %3", "artist": "%4",
            "date_text": "c. %5", "year": %5, "medium": "oil on canvas", "culture": "Dutch", "source": "met",
            "source_id": "%3", "licence": "CC BY-SA 3.0", "page_url": "https://example.org/%3",
            "image_full": "https://example.org/%3.jpg"})")
                    .arg(benchPlateRef(i))
                    .arg(book)
                    .arg(i)
                    .arg(i % 5 == 0 ? QStringLiteral("Unknown") : QStringLiteral("Painter %1").arg(i % 40))
                    .arg(1400 + i % 500)
                    .toUtf8();
    }
    return text + "]}";
}

inline QByteArray captionsJson()
{
    QByteArray text = "{";
    for (int i = 0; i < 2000; ++i) {
        text += (i > 0 ? "," : "") + QStringLiteral(R"("%1": "A caption of the passage %1.")").arg(benchPlateRef(i)).toUtf8();
    }
    return text + "}";
}

} // namespace BenchPlatesData
