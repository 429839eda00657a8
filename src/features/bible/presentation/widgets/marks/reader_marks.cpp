/*
 * Holds the one active ReaderMarks without owning it; the QPointer turns null when that object is
 * destroyed.
 */
#include "features/bible/presentation/widgets/marks/reader_marks.h"

#include <QPointer>

namespace {

QPointer<ReaderMarks> g_activeReaderMarks;

} // namespace

ReaderMarks *ReaderMarks::active()
{
    return g_activeReaderMarks;
}

void ReaderMarks::setActive(ReaderMarks *marks)
{
    g_activeReaderMarks = marks;
}
