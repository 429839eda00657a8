// The note roll on the generated sample hymn, its text cache and when a frame is drawn
// again.

#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_painter.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_view.h"
#include "services/hymns/hymn_score_map.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QFile>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// EXPECT_TRUE instead of ASSERT_TRUE, because an ASSERT returns without a value and cannot stand
// in a function that returns one. If the file is missing, parsing still runs on empty bytes, so
// callers have to check the map themselves.
std::shared_ptr<const HymnScoreMap> sampleMap()
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/hymns/sample/tismid.scoremap.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return HymnScoreMap::parse(file.readAll());
}

std::shared_ptr<const HymnNoteRoll> rollOf(const std::shared_ptr<const HymnScoreMap> &map)
{
    // The aliasing constructor points at the roll inside the map but shares ownership of the whole
    // map, so the roll cannot dangle while a view holds it. A null map, or a map without a roll,
    // gives a null pointer.
    return map && map->roll() ? std::shared_ptr<const HymnNoteRoll>(map, &*map->roll()) : nullptr;
}

} // namespace

TEST(HymnNoteRollView, TheSampleScrollsUnderThePlayheadWithTheStanzasSyllables)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    const std::shared_ptr<const HymnScoreMap> map = sampleMap();
    ASSERT_TRUE(map && map->roll() && map->passMs());
    HymnProgressNotifier progress;
    TestSupport::PalettePage page;
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view keeps a bare pointer to the notifier. The notifier is declared before the page that
    // owns the view, so it is destroyed after both.
    auto *view = new HymnNoteRollView(HymnNoteRollView::Inputs{rollOf(map), double(*map->passMs()), &progress, 2, map->bpm()}, &page);
    layout->addWidget(view);
    page.resize(900, 340);
    page.show();
    progress.setValue(0.3);
    TestSupport::pumpEvents();

    const HymnNoteRollPainter frame = view->painterNow();
    // The notifier carries a share of the pass, not a time: 0.3 puts the playhead at three tenths
    // of passMs.
    EXPECT_DOUBLE_EQ(frame.inputs().nowMs, 0.3 * *map->passMs());
    ASSERT_TRUE(frame.markedMelody());
    // The mark is an index into the roll's notes, and the note found there has to belong to voice
    // 0.
    EXPECT_EQ(map->roll()->notes().at(*frame.markedMelody()).voice, 0);
    EXPECT_FALSE(frame.inputs().lyrics->isEmpty());
    EXPECT_EQ(frame.inputs().lyrics->value(0), "'Tis");
    const QImage shot = TestSupport::renderWidget(&page, 1.0);
    TestSupport::saveGrab(shot, QStringLiteral("hymn-note-roll-sample-stanza-2"));
    TestSupport::saveGrab(TestSupport::renderWidget(&page, 2.0), QStringLiteral("hymn-note-roll-sample-stanza-2@2x"));
    // Checked only after the renders, since painting is what looks texts up in the cache.
    EXPECT_GT(view->textCache().size(), 0);

    // The playhead never leaves the pass.
    progress.setValue(-0.2);
    EXPECT_DOUBLE_EQ(view->painterNow().inputs().nowMs, 0);
    progress.setValue(1.3);
    // A share of 1.3 is held at the end of the pass, exactly passMs, just as -0.2 above is held at
    // 0.
    EXPECT_DOUBLE_EQ(view->painterNow().inputs().nowMs, double(*map->passMs()));

    // A stanza the roll does not have: no syllables, no band.
    view->setVerse(9);
    EXPECT_TRUE(view->painterNow().inputs().lyrics->isEmpty());
    // Nothing is compared here; the render runs the paint path once with an empty syllable table.
    TestSupport::renderWidget(&page, 1.0);
}

TEST(HymnNoteRollPainter, AccompanimentOnlyMarksNothingAndTinyPlotsDrawOnlyTheBackground)
{
    // At 500 ms the second note, which starts at 400, is sounding. So the missing mark comes from
    // the voices, 1 and 2, and not from a silent moment.
    const std::optional<HymnNoteRoll> roll = HymnNoteRoll::tryParse(Json::parse(R"({"notes": [[0, 400, 60, 1], [400, 800, 64, 2]]})"));
    ASSERT_TRUE(roll);
    const NoteRollColors colors = NoteRollColors::from(Color::rgb(0x00D4AA), Color::rgb(0x00A88A), Color::rgb(0x0D1B2A));
    NoteRollTextCache texts;
    const QMap<int, QString> lyrics;
    // The inputs hold addresses of the roll, lyrics, colours and cache, so these locals have to
    // outlive every painter built from them.
    HymnNoteRollPainter::Inputs inputs{&*roll, 500, 54.0 / 700, 700, &lyrics, nullptr, 1, &colors, &texts};
    const HymnNoteRollPainter painter(inputs);
    EXPECT_EQ(painter.markedMelody(), std::nullopt);

    // 40 px of plot or less: the panel alone, in one colour across a row.
    for (const QSize size : {QSize(78, 200), QSize(300, 36)}) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // One size is too narrow and the other too low, so each dimension is tried on its own
        // against a generous other one.
        painter.paint(p, QSizeF(size));
        p.end();
        const int y = size.height() / 2;
        // The outer 12 px on both sides are left out, so the panel's edges cannot spoil the
        // comparison. At 78 px wide the loop covers x from 12 to 65.
        for (int x = 12; x < size.width() - 12; ++x) {
            ASSERT_EQ(image.pixel(x, y), image.pixel(12, y)) << size.width() << "x" << size.height() << " at " << x;
        }
    }
    EXPECT_EQ(texts.size(), 0);

    // Repaints for the time, the scale and the rows, not for the beat.
    HymnNoteRollPainter::Inputs beat = inputs;
    beat.beatMs = 350;
    // The new painter is asked and the old one is passed in. Each variant starts as a copy of the
    // same inputs and changes one field, so the answer depends on that field alone.
    EXPECT_FALSE(HymnNoteRollPainter(beat).shouldRepaint(painter));
    HymnNoteRollPainter::Inputs later = inputs;
    later.nowMs = 501;
    EXPECT_TRUE(HymnNoteRollPainter(later).shouldRepaint(painter));
    HymnNoteRollPainter::Inputs rows = inputs;
    rows.lyricRows = 2;
    EXPECT_TRUE(HymnNoteRollPainter(rows).shouldRepaint(painter));
}

TEST(NoteRollTextCache, KeepsAtMost400TextsAndEmptiesBeforeThe401st)
{
    NoteRollTextCache texts;
    texts.setFontFamily(QStringLiteral("Sans"));
    // The texts "0" to "399" differ, so each call adds an entry and the cache ends exactly at its
    // limit.
    for (int i = 0; i < 400; ++i) {
        texts.get(QString::number(i), Qt::white, 500, 12.5);
    }
    EXPECT_EQ(texts.size(), 400);
    texts.get(QStringLiteral("0"), Qt::white, 500, 12.5);
    EXPECT_EQ(texts.size(), 400) << "a hit stores nothing";
    // The text "0" is already stored, but with another colour, weight and size, so this counts as
    // a new entry. The result is a reference into the cache and has to be read before
    // setFontFamily below empties it.
    const NoteRollTextCache::Text &gold = texts.get(QStringLiteral("0"), QColor(0xF0, 0xC2, 0x4D), 700, 14);
    EXPECT_EQ(texts.size(), 1) << "the 401st empties the cache first";
    EXPECT_GT(gold.size.width(), 0);
    EXPECT_EQ(gold.font.weight(), QFont::Bold);
    texts.setFontFamily(QStringLiteral("Serif"));
    EXPECT_EQ(texts.size(), 0);
}
