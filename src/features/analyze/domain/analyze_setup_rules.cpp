/*
 * Works out the pills, chips, labels and explainer texts of the set-up column as plain values from
 * an AnalyzeQueryState. The passage count separates pair pills from cluster pills, while
 * state.mode() picks the mode chips and the top card. analyzeTopCardKind is where verse mode
 * splits by weight kind; the card's key and its inputs both start from it, so they agree. Missing
 * labels travel as nullopt up to the explainers, which put generic wording in their place.
 */
#include "features/analyze/domain/analyze_setup_rules.h"

#include <cmath>

namespace {

using AnalyzeSetupRefType = AnalyzeHub::ReferenceType;

// An index outside the selection, negative ones included, gives nullopt, which a pill reads as an
// empty slot.
std::optional<QString> analyzeSetupLabelAt(const AnalyzeQueryState &state, int index)
{
    if (index < 0 || index >= state.passages.size()) {
        return std::nullopt;
    }
    return state.passages.at(index).label();
}

} // namespace

// Goes by the passage count alone, not by the mode: 0 to 2 passages mean the pair layout, 3 or
// more the cluster.
bool analyzeUsesCluster(const AnalyzeQueryState &state)
{
    return state.passages.size() >= 3;
}

// With one passage, A is filled and removable while B stays empty, unlinked and without a ghost.
// With two, both are removable, the pair is linked and the ghost text appears. Passages after the
// second are not looked at. Each value is set before filled() is asked, because filled() reads it.
AnalyzePairSpec analyzePairSpec(const AnalyzeQueryState &state)
{
    AnalyzePairSpec spec;
    spec.a.kicker = QStringLiteral("PASSAGE A");
    spec.a.value = analyzeSetupLabelAt(state, 0);
    spec.a.slot = 0;
    spec.a.removable = spec.a.filled();
    spec.b.kicker = QStringLiteral("PASSAGE B");
    spec.b.value = analyzeSetupLabelAt(state, 1);
    spec.b.slot = 1;
    spec.b.removable = spec.b.filled();
    // B's wording depends on whether A is filled, so A has to be worked out first.
    spec.b.placeholder = spec.a.filled() ? QStringLiteral("+ Add to compare") : QStringLiteral("Tap to select");
    spec.linked = spec.b.filled();
    if (spec.b.filled()) {
        spec.ghost = QStringLiteral("Add a third passage for Synthesis");
    }
    return spec;
}

// Slot 0 is the anchor and the other passages keep their own index as slot, so a tap or remove
// names the right passage. Four passages give the anchor plus pills for slots 1, 2 and 3.
AnalyzeClusterSpec analyzeClusterSpec(const AnalyzeQueryState &state)
{
    AnalyzeClusterSpec spec;
    spec.anchor.kicker = QStringLiteral("ANCHOR");
    spec.anchor.value = analyzeSetupLabelAt(state, 0);
    spec.anchor.slot = 0;
    spec.anchor.removable = true;
    spec.anchor.anchor = true;
    // An empty selection would give -1 here; the lower bound of 0 keeps the count usable for the
    // loop and the fan.
    const int others = std::max(0, int(state.passages.size()) - 1);
    for (int k = 0; k < others; ++k) {
        AnalyzePillSpec pill;
        pill.value = analyzeSetupLabelAt(state, k + 1);
        pill.slot = k + 1;
        pill.removable = true;
        pill.makesAnchor = true;
        pill.compact = true;
        spec.others.append(pill);
    }
    // Made from the same count as the pills, so fraction k belongs to others[k].
    spec.fractions = analyzeFanFractions(others);
    // At the maximum, add stays nullopt and no add pill is offered. The 6 in the text is written
    // out and has to follow kMaxPassages.
    if (state.passages.size() < AnalyzeQueryState::kMaxPassages) {
        spec.add = QStringLiteral("Add passage · up to 6");
    }
    return spec;
}

// Splits the height into equal bands and takes the middle of each: two others give 0.25 and 0.75,
// one gives 0.5. With zero others the loop never runs, so nothing is divided by zero and the list
// is empty.
QList<double> analyzeFanFractions(int others)
{
    QList<double> fractions;
    for (int k = 0; k < others; ++k) {
        fractions.append((k + 0.5) / others);
    }
    return fractions;
}

QString analyzeDateLabel(const QDate &date)
{
    static const char *const months[]
        = {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"};
    // An invalid QDate reports month 0, which would index the table at -1 below.
    if (!date.isValid()) {
        return {};
    }
    // QDate counts months from 1 and the table from 0, so March, month 3, reads months[2].
    return QStringLiteral("%1 %2").arg(QLatin1String(months[date.month() - 1])).arg(date.day());
}

// Only a count of exactly 1 is singular; 0 gives "0 PASSAGES".
QString analyzePassageCountText(int count)
{
    return QStringLiteral("%1 PASSAGE%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("S"));
}

QString analyzeModeName(AnalyzeMode mode)
{
    switch (mode) {
    case AnalyzeMode::verseWeight:
        return QStringLiteral("VERSE ANALYSIS");
    case AnalyzeMode::reference:
        return QStringLiteral("REFERENCE ANALYSIS");
    case AnalyzeMode::synthesis:
        return QStringLiteral("SYNTHESIS");
    }
    // Reached only by a value outside the cases above; it reads as verse analysis, the same
    // fallback analyzeCtaContent uses.
    return QStringLiteral("VERSE ANALYSIS");
}

// Joins the count and the mode's integer value with a hyphen. Swapping one passage for another at
// the same count and mode leaves the key as it was.
QString analyzeModeLineKey(const AnalyzeQueryState &state)
{
    return QStringLiteral("%1-%2").arg(state.passages.size()).arg(int(state.mode()));
}

// The variant in each chip holds a WeightKind in verse mode and a ReferenceType in reference mode,
// so code handling a tap can tell from the held type which choice to set. The order written here
// is the order of the returned list.
QList<AnalyzeModeChipSpec> analyzeModeChips(const AnalyzeQueryState &state)
{
    QList<AnalyzeModeChipSpec> chips;
    switch (state.mode()) {
    case AnalyzeMode::synthesis:
        break;
    case AnalyzeMode::verseWeight:
        for (const auto &[label, kind] : {std::pair{QStringLiteral("Interpretive Analysis"), WeightKind::interpretive},
                 std::pair{QStringLiteral("Topic Analysis"), WeightKind::topic}}) {
            chips.append({label, state.weightKind == kind, kind});
        }
        break;
    case AnalyzeMode::reference:
        for (const auto &[label, type] : {std::pair{QStringLiteral("Same Person"), AnalyzeSetupRefType::samePerson},
                 std::pair{QStringLiteral("Typology"), AnalyzeSetupRefType::typology},
                 std::pair{QStringLiteral("Quotation"), AnalyzeSetupRefType::quotation},
                 std::pair{QStringLiteral("Prophecy"), AnalyzeSetupRefType::prophecy},
                 std::pair{QStringLiteral("Thematic"), AnalyzeSetupRefType::thematic}}) {
            chips.append({label, state.referenceType == type, type});
        }
        break;
    }
    return chips;
}

AnalyzeCtaContent analyzeCtaContent(AnalyzeMode mode)
{
    switch (mode) {
    case AnalyzeMode::verseWeight:
        return {QStringLiteral("balance"), QStringLiteral("Generate Analysis")};
    case AnalyzeMode::reference:
        return {QStringLiteral("swap_horiz"), QStringLiteral("Analyze Reference")};
    case AnalyzeMode::synthesis:
        return {QStringLiteral("auto_awesome"), QStringLiteral("Run Synthesis")};
    }
    return {QStringLiteral("balance"), QStringLiteral("Generate Analysis")};
}

QList<ThreadChip> analyzeReferenceTypeChips(AnalyzeSetupRefType type)
{
    using enum AnalyzeHue;
    switch (type) {
    case AnalyzeSetupRefType::typology:
        return {
            {QStringLiteral("Type & Antitype"), amber}, {QStringLiteral("Foreshadow"), teal}, {QStringLiteral("Fulfillment"), periwinkle}};
    case AnalyzeSetupRefType::quotation:
        return {{QStringLiteral("Verbal Echo"), sky}, {QStringLiteral("Citation"), amber}, {QStringLiteral("Context"), teal}};
    case AnalyzeSetupRefType::prophecy:
        return {{QStringLiteral("Prediction"), periwinkle}, {QStringLiteral("Fulfillment"), amber}, {QStringLiteral("Messianic"), sky}};
    case AnalyzeSetupRefType::thematic:
        return {{QStringLiteral("Shared Motif"), teal}, {QStringLiteral("Theology"), periwinkle}, {QStringLiteral("Imagery"), amber}};
    // samePerson leaves the switch and shares the final return with any unlisted value, so its
    // chips are written only once.
    case AnalyzeSetupRefType::samePerson:
        break;
    }
    return {{QStringLiteral("Identity"), amber}, {QStringLiteral("Divine Name"), periwinkle}, {QStringLiteral("Christophany"), sky}};
}

QList<ThreadChip> analyzeSynthesisSampleThreads()
{
    return {{QStringLiteral("Shared formless-void language"), AnalyzeHue::sky}, {QStringLiteral("Spirit in creation"), AnalyzeHue::amber}};
}

QString analyzeVerseExplainer(const std::optional<QString> &anchorLabel)
{
    return QStringLiteral("Key phrases of ") + anchorLabel.value_or(QStringLiteral("your passage"))
        + QStringLiteral(" tinted by their sense of Scripture:");
}

// Each label falls back on its own: with only the first known, the text reads "How", that label,
// then "and passage B connect".
QString analyzeReferenceExplainer(const std::optional<QString> &first, const std::optional<QString> &second)
{
    return QStringLiteral("How ") + first.value_or(QStringLiteral("passage A")) + QStringLiteral(" and ")
        + second.value_or(QStringLiteral("passage B"))
        + QStringLiteral(" connect — the reference type, shared-language highlights across both passages, and a weighted map of "
                         "the dimensions that link them.");
}

QString analyzeSynthesisCountPhrase(int count)
{
    static const char *const words[] = {"two", "three", "four", "five", "six"};
    // Keeps count - 2 within the five words: 2 reads words[0] and 6 reads words[4]. Raising the
    // upper bound needs another word in the table.
    if (count < 2 || count > 6) {
        return QStringLiteral("every text");
    }
    return QStringLiteral("all %1 texts").arg(QLatin1String(words[count - 2]));
}

QString analyzeSynthesisExplainer(const std::optional<QString> &anchorLabel, int count)
{
    return QStringLiteral("A cross-reference graph anchored on ") + anchorLabel.value_or(QStringLiteral("your anchor verse"))
        + QStringLiteral(", shared-language highlights across ") + analyzeSynthesisCountPhrase(count)
        + QStringLiteral(", and a weighted map of the interpretive threads that bind the cluster.");
}

// The weight kind matters only in verse mode; for the other two modes it is ignored, even when it
// is set to topic.
AnalyzeTopCardKind analyzeTopCardKind(const AnalyzeQueryState &state)
{
    switch (state.mode()) {
    case AnalyzeMode::synthesis:
        return AnalyzeTopCardKind::synthesis;
    case AnalyzeMode::reference:
        return AnalyzeTopCardKind::reference;
    case AnalyzeMode::verseWeight:
        break;
    }
    return state.weightKind == WeightKind::topic ? AnalyzeTopCardKind::topic : AnalyzeTopCardKind::interpretive;
}

// Passages play no part in the key, so choosing another verse in the same mode and weight kind
// keeps it.
QString analyzeTopCardKey(const AnalyzeQueryState &state)
{
    switch (analyzeTopCardKind(state)) {
    case AnalyzeTopCardKind::synthesis:
        return QStringLiteral("synthesis");
    case AnalyzeTopCardKind::reference:
        return QStringLiteral("reference");
    case AnalyzeTopCardKind::topic:
        return QStringLiteral("verseWeight-topic");
    case AnalyzeTopCardKind::interpretive:
        break;
    }
    return QStringLiteral("verseWeight-interpretive");
}

// Fills only what the chosen kind shows, because the result is compared as a whole. Copying today
// into a reference card, for example, would make its inputs differ at midnight although nothing on
// it changed.
AnalyzeTopCardInputs analyzeTopCardInputs(const AnalyzeQueryState &state, const AnalyzeHomeData &home, QDate today)
{
    AnalyzeTopCardInputs inputs;
    inputs.kind = analyzeTopCardKind(state);
    // Without an anchor this stays nullopt, and the explainers then use their generic wording,
    // such as "your passage".
    const std::optional<QString> anchor = state.anchor() ? std::optional<QString>(state.anchor()->label()) : std::nullopt;
    switch (inputs.kind) {
    case AnalyzeTopCardKind::synthesis:
        inputs.explainer = analyzeSynthesisExplainer(anchor, int(state.passages.size()));
        break;
    case AnalyzeTopCardKind::reference:
        // The size is checked before at(1), which requires a valid index.
        inputs.explainer = analyzeReferenceExplainer(
            anchor, state.passages.size() >= 2 ? std::optional<QString>(state.passages.at(1).label()) : std::nullopt);
        inputs.referenceType = state.referenceType;
        break;
    case AnalyzeTopCardKind::topic:
        inputs.topicOfTheDay = home.topicOfTheDay;
        inputs.heavyVerses = home.heavyVerses;
        inputs.today = today;
        break;
    case AnalyzeTopCardKind::interpretive:
        inputs.explainer = analyzeVerseExplainer(anchor);
        inputs.verseOfTheDay = home.verseOfTheDay;
        inputs.today = today;
        break;
    }
    return inputs;
}

// The list is built on the first call and lives as long as the program, so the returned reference
// stays valid.
const QList<AnalyzeSense> &analyzeSensePaletteSenses()
{
    static const QList<AnalyzeSense> senses = {
        {QStringLiteral("Literal"), QStringLiteral("literal")},
        {QStringLiteral("Historical"), QStringLiteral("historical")},
        {QStringLiteral("Poetic"), QStringLiteral("poetic")},
        {QStringLiteral("Symbolic"), QStringLiteral("symbolic")},
        {QStringLiteral("Typological"), QStringLiteral("typological")},
        {QStringLiteral("Allegorical"), QStringLiteral("allegorical")},
        {QStringLiteral("Prophetic"), QStringLiteral("prophetic")},
    };
    return senses;
}

// Each chip runs a seventh of a cycle ahead of the one before it. At pulse 0, chip 0 has t = 0 and
// opacity 0.2, while chip 3 has t = 0.43, x = 0.14 and opacity about 0.37. The peak of 0.4 comes
// at t = 0.5.
double analyzeSenseChipOpacity(int index, double pulse)
{
    // The 7.0 matches the number of senses in the palette. fmod keeps the sign of its input, so
    // pulse must not be negative if the opacity is to stay within 0.2 to 0.4.
    const double t = std::fmod(pulse + index / 7.0, 1.0);
    const double x = std::abs(2.0 * t - 1.0);
    return 0.2 + 0.2 * (1.0 - x);
}
