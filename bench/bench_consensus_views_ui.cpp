// The commentator comparison's views at the sizes a comparison meets: one paint of the
// senses rose at 220 px, and a disagreement card of eight voices with 3,000-character
// commentaries opened (each voice's evidence found) and laid out.

#include "bench_widget_main.h"

#include "features/bible/application/commentary/commentary_voice.h"
#include "features/bible/presentation/widgets/consensus_points.h"
#include "features/bible/presentation/widgets/consensus_rose.h"
#include "models/commentary_entry.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QList<CommentaryVoice> consensusBenchVoices()
{
    const QString sentence = QStringLiteral("The shepherd leads his flock beside still waters and restores the weary soul in his care. ");
    QString text;
    while (text.size() < 3000) {
        text += sentence;
    }
    QList<CommentaryEntry> entries;
    for (int k = 0; k < 8; ++k) {
        CommentaryEntry entry;
        entry.id = QStringLiteral("bench-%1").arg(k);
        entry.author = QStringLiteral("Commentator %1").arg(QChar(u'A' + k));
        entry.text = text + QString::number(k);
        entry.book = QStringLiteral("Psalms");
        entry.chapter = 23;
        entry.verse = 1;
        entries.append(entry);
    }
    return groupCommentaryVoices(entries);
}

void BM_ConsensusRosePaint(benchmark::State &state)
{
    const ConsensusRosePaint paint{{{QStringLiteral("literal"), 5}, {QStringLiteral("poetic"), 3}, {QStringLiteral("typological"), 2},
                                       {QStringLiteral("prophetic"), 1}},
        QStringLiteral("poetic"), 1.0, AppColors::border(), AppColors::surface()};
    QImage image(220, 220, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintConsensusRose(painter, QSizeF(220, 220), paint);
    }
}
BENCHMARK(BM_ConsensusRosePaint)->Unit(benchmark::kMicrosecond);

void BM_ConsensusDisagreementCardOpened(benchmark::State &state)
{
    const QList<CommentaryVoice> voices = consensusBenchVoices();
    ConsensusDisagreement disagreement;
    disagreement.question = QStringLiteral("Who is the shepherd?");
    ConsensusSide first{QStringLiteral("The Lord of Israel"), {1, 2, 3, 4}, {}};
    ConsensusSide second{QStringLiteral("Christ the good shepherd"), {5, 6, 7, 8}, {}};
    for (int k = 1; k <= 8; ++k) {
        (k <= 4 ? first : second).quotes.insert(k, QStringLiteral("restores the weary soul in his care"));
    }
    disagreement.sides = {first, second};
    const ConsensusVoiceLookup sense = [](int) { return std::optional<QString>(QStringLiteral("literal")); };
    const ConsensusVoiceLookup reading = [](int) { return std::optional<QString>(); };
    ScopedMotionPolicy still(false);
    for (auto _ : state) {
        ConsensusDisagreementCard card(disagreement, voices, sense, reading, true);
        card.resize(420, card.heightForWidth(420) > 0 ? card.heightForWidth(420) : 800);
        benchmark::DoNotOptimize(card.sizeHint());
    }
}
BENCHMARK(BM_ConsensusDisagreementCardOpened)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
