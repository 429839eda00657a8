/*
 * Turns analysis results into note blocks and adds them to a passage's note without repeating what
 * is there. Each builder writes readable text blocks and ends with one embed that stores the whole
 * result. appendAnalysisBlocks decodes the note, has analysisBlocksToAppend compare block
 * signatures, and saves only when something is left to add.
 */
#include "features/study/application/analysis/analysis_blocks.h"

#include "features/study/application/analysis/analysis_text.h"
#include "models/study_records.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"

#include <QSet>

namespace {

const int kStoredSummaryLimit = 240;
const QString kBlockBetween = QStringLiteral(" \u00B7 ");

// "<label> · <percent>%", and the note on a line of its own.
NoteBlock analysisShareBlock(const QString &label, int percent, const QString &note)
{
    QString text = label + kBlockBetween + QString::number(percent) + QLatin1Char('%');
    if (!note.isEmpty()) {
        text += QLatin1Char('\n') + note;
    }
    return NoteBlock::plainText(text);
}

QString analysisReferenceTypeLabel(const QString &name)
{
    // The name goes through the enum, so the note shows the table's label, or the type's wire name
    // when the table has no row for it.
    const ReferenceType type = referenceTypeFromString(name);
    const auto label = referenceTypeLabels().constFind(type);
    return label == referenceTypeLabels().constEnd() ? referenceTypeName(type) : label->label;
}

QStringList analysisSignatures(const QList<NoteBlock> &blocks)
{
    QStringList signatures;
    signatures.reserve(blocks.size());
    for (const NoteBlock &block : blocks) {
        signatures.append(analysisBlockSignature(block));
    }
    return signatures;
}

// Whether `run` appears as consecutive entries of `list`. Runs are a dozen blocks and
// notes a few hundred, and a mismatch is found at the first few characters, so the plain
// scan stays far below a millisecond.
bool analysisRunContained(const QStringList &list, const QStringList &run)
{
    // An empty run counts as found, so analysisBlocksToAppend tests for empty lists itself before
    // relying on the answer.
    if (run.isEmpty()) {
        return true;
    }
    // The last start is the one where the run still fits: 5 entries and a run of 3 try starts 0 to
    // 2, and a run longer than the list tries none.
    for (qsizetype start = 0; start + run.size() <= list.size(); ++start) {
        qsizetype matched = 0;
        while (matched < run.size() && list.at(start + matched) == run.at(matched)) {
            ++matched;
        }
        if (matched == run.size()) {
            return true;
        }
    }
    return false;
}

} // namespace

QList<NoteBlock> interpretiveAnalysisBlocks(
    const AnalysisPassageInput &input, const InterpretiveWeight &weight, const QString &translationId)
{
    // The order and wording of these blocks are also what a later append is compared by. After a
    // change to either, an analysis already in a note no longer matches and is added again.
    QList<NoteBlock> blocks{NoteBlock::plainText(QStringLiteral("Interpretive weight \u2014 ") + input.ref)};
    if (!weight.primaryReading.isEmpty()) {
        blocks.append(NoteBlock::plainText(QStringLiteral("Primary reading: ") + weight.primaryReading));
    }
    if (!weight.explanation.isEmpty()) {
        blocks.append(NoteBlock::plainText(weight.explanation));
    }
    for (const SenseWeight &sense : weight.senses) {
        blocks.append(analysisShareBlock(sense.label, sense.percent, sense.note));
    }
    const StoredAnalysis stored{StoredAnalysisKind::interpretive, translationId, input, {}, InterpretiveWeightJson::toJson(weight), {}};
    // Without a primary reading the explanation stands alone, so the summary doesn't begin with ".
    // ".
    const QString snapshot = weight.primaryReading.isEmpty()
        ? storedAnalysisSummary(weight.explanation)
        : storedAnalysisSummary(weight.primaryReading + QStringLiteral(". ") + weight.explanation);
    blocks.append(stored.toBlock(QStringLiteral("Interpretive analysis \u00B7 ") + input.ref, snapshot));
    return blocks;
}

QList<NoteBlock> referenceAnalysisBlocks(
    const ReferenceWeight &weight, const AnalysisPassageInput &source, const AnalysisPassageInput &target, const QString &translationId)
{
    const QString between = QStringLiteral(" \u22EF ");
    QList<NoteBlock> blocks{NoteBlock::plainText(QStringLiteral("Reference weight \u2014 ") + source.ref + between + target.ref)};
    if (!weight.summary.isEmpty()) {
        blocks.append(NoteBlock::plainText(weight.summary));
    }
    for (const ReferenceWeightDimension &dimension : weight.dimensions) {
        blocks.append(analysisShareBlock(dimension.label, dimension.percent, dimension.note));
    }
    // The target is stored as a list of one, in the place where a synthesis keeps all its
    // references.
    const StoredAnalysis stored{StoredAnalysisKind::reference, translationId, source, {target}, ReferenceWeightJson::toJson(weight), {}};
    // The embed's label shortens both references, while the heading above keeps them in full.
    const QString label = QStringLiteral("Reference weight \u00B7 ") + abbreviateReferenceLabel(source.ref) + between
        + abbreviateReferenceLabel(target.ref);
    blocks.append(stored.toBlock(label, storedAnalysisSummary(weight.summary)));
    return blocks;
}

QList<NoteBlock> synthesisAnalysisBlocks(const QString &mode, const QList<AnalysisPassageInput> &references,
    const MultiReferenceWeight &weight, const AnalysisPassageInput &source, const QString &translationId)
{
    QList<NoteBlock> blocks{NoteBlock::plainText(QStringLiteral("Multi-reference synthesis \u2014 ") + source.ref)};
    if (!weight.summary.isEmpty()) {
        blocks.append(NoteBlock::plainText(weight.summary));
    }
    for (const PerReference &result : weight.references) {
        QString text = result.ref + kBlockBetween + analysisReferenceTypeLabel(result.type);
        if (!result.summary.isEmpty()) {
            text += QLatin1Char('\n') + result.summary;
        }
        blocks.append(NoteBlock::plainText(text));
    }
    const StoredAnalysis stored{
        StoredAnalysisKind::synthesis, translationId, source, references, MultiReferenceWeightJson::toJson(weight), mode};
    // Counts the references passed in, not the results in `weight`: 1 gives " + 1 reference", 3
    // gives " + 3 references".
    const qsizetype count = references.size();
    const QString label = QStringLiteral("Synthesis \u00B7 ") + abbreviateReferenceLabel(source.ref) + QStringLiteral(" + ")
        + QString::number(count) + (count == 1 ? QStringLiteral(" reference") : QStringLiteral(" references"));
    blocks.append(stored.toBlock(label, storedAnalysisSummary(weight.summary)));
    return blocks;
}

QString storedAnalysisSummary(const QString &text)
{
    // Whitespace is collapsed before clipping, so line breaks and repeated blanks don't use up the
    // 240 limit.
    return analysisClip(text.simplified(), kStoredSummaryLimit);
}

QString analysisBlockSignature(const NoteBlock &block)
{
    if (!block.isEmbed) {
        return block.text;
    }
    // The leading null character keeps an embed from matching a text block that happens to read
    // the same. Only the source's name and the label are compared, so a difference in an embed's
    // summary goes unnoticed.
    return QChar(0) + noteEmbedSourceName(block.source) + QLatin1Char(':') + block.label;
}

QList<NoteBlock> analysisBlocksToAppend(const QList<NoteBlock> &existing, const QList<NoteBlock> &blocks)
{
    if (blocks.isEmpty()) {
        return {};
    }
    const QStringList existingSignatures = analysisSignatures(existing);
    // The whole analysis stands in the note as one unbroken run, so there is nothing to add.
    if (analysisRunContained(existingSignatures, analysisSignatures(blocks))) {
        return {};
    }
    // Second try with the texts alone, for a note that has the words but lost or never had the
    // embed. The builders put the embed last, so their texts are neighbours in the note and can be
    // found as a run.
    QStringList texts;
    for (const NoteBlock &block : blocks) {
        if (!block.isEmbed) {
            texts.append(block.text);
        }
    }
    // Blocks without any text can't be recognised this way, and texts that were edited or split up
    // don't match; both cases add everything.
    if (texts.isEmpty() || !analysisRunContained(existingSignatures, texts)) {
        return blocks;
    }
    QSet<QString> embedded;
    for (const NoteBlock &block : existing) {
        if (block.isEmbed) {
            embedded.insert(analysisBlockSignature(block));
        }
    }
    QList<NoteBlock> missing;
    for (const NoteBlock &block : blocks) {
        // With a note of A, B and new blocks A, B, E, only the embed E is added. If E already
        // stands elsewhere in the note, the list stays empty and nothing is.
        if (block.isEmbed && !embedded.contains(analysisBlockSignature(block))) {
            missing.append(block);
        }
    }
    return missing;
}

Task<bool> appendAnalysisBlocks(BibleStudyStore &store, QList<NoteBlock> blocks, QString passageId, QString title)
{
    const std::optional<StudyNote> note = store.getNoteForPassage(passageId);
    // Without a note the comparison runs against a default document, and saving then creates the
    // note.
    NoteDocument document;
    if (note) {
        document = NoteDocument::decode(note->content);
    }
    const QList<NoteBlock> added = analysisBlocksToAppend(document.blocks, blocks);
    // False tells the caller that the note already had it all and no save was made.
    if (added.isEmpty()) {
        co_return false;
    }
    document.blocks.append(added);
    // An existing note keeps its own title; `title` is used only for a new one.
    auto saving = store.saveOrCreatePassageNote(document.encode(), passageId, note ? note->title : title);
    co_await saving;
    co_return true;
}

bool analysisReferenceAlreadyLinked(const BibleStudyStore &store, const QString &a, const QString &b)
{
    // Holding the list in a local keeps it alive for the loop, and a QList copy shares its data,
    // so it costs little.
    const QList<ReferenceLink> links = store.currentSnapshot().references;
    for (const ReferenceLink &link : links) {
        // Either direction counts, but the ids must be equal: a link between other passage records
        // isn't matched, even if they cover the same verses.
        if ((link.fromPassageId == a && link.toPassageId == b) || (link.fromPassageId == b && link.toPassageId == a)) {
            return true;
        }
    }
    return false;
}
