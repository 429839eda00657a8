/*
 * One pass over the text collects the right-to-left runs, and a second copies the text with an
 * isolate pair around each. The passes are separate because the text is returned unchanged when no
 * left-to-right letter was seen, which is known only at the end.
 */
#include "utils/bidi_text.h"

#include <QList>
#include <QPair>

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool bidiRightToLeft(QChar::Direction direction)
{
    return direction == QChar::DirR || direction == QChar::DirAL;
}

} // namespace

QString isolateRightToLeftRuns(const QString &text)
{
    // Runs as [first, end) in UTF-16 units; a surrogate pair is read as one character.
    QList<QPair<qsizetype, qsizetype>> runs;
    bool leftToRightOutside = false;
    qsizetype first = -1;
    qsizetype end = -1;
    int isolates = 0;
    for (qsizetype i = 0; i < text.size();) {
        // An unpaired surrogate is taken as a single unit, so the scan still advances by one.
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : char32_t(text.at(i).unicode());
        const qsizetype next = i + (code > 0xFFFF ? 2 : 1);
        const QChar::Direction direction = QChar::direction(code);
        if (direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI) {
            ++isolates;
        } else if (direction == QChar::DirPDI) {
            // The floor at zero keeps a stray closing mark from making the depth negative, which
            // would make the scan skip everything after it.
            isolates = std::max(0, isolates - 1);
        } else if (isolates == 0) {
            if (bidiRightToLeft(direction)) {
                if (first < 0) {
                    first = i;
                }
                // Spaces, digits and punctuation match no branch, so they join a run only when
                // another right-to-left letter follows and moves the end past them. Two letters, a
                // comma, a space and two letters give [0, 6), while a space after that stays
                // outside.
                end = next;
            } else if (direction == QChar::DirNSM && first >= 0 && end == i) {
                // A vowel point or cantillation mark stays with its letter.
                end = next;
            } else if (direction == QChar::DirL) {
                leftToRightOutside = true;
                if (first >= 0) {
                    runs.append({first, end});
                    first = -1;
                }
            }
        }
        i = next;
    }
    // A run still open at the end of the text has met no left-to-right letter to close it.
    if (first >= 0) {
        runs.append({first, end});
    }
    if (runs.isEmpty() || !leftToRightOutside) {
        return text;
    }
    QString out;
    // Two extra units for each run: a run of two letters at [2, 4) in a text of six units gives
    // eight.
    out.reserve(text.size() + 2 * runs.size());
    qsizetype at = 0;
    for (const auto &[from, to] : runs) {
        out += QStringView(text).mid(at, from - at);
        out += QChar(kFirstStrongIsolate);
        out += QStringView(text).mid(from, to - from);
        out += QChar(kPopDirectionalIsolate);
        at = to;
    }
    out += QStringView(text).mid(at);
    return out;
}

Qt::LayoutDirection lineDirectionOf(const QString &text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}
