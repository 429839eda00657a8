#include "lemma_glosses.h"

#include "utils/json_table.h"

#include <QRegularExpression>

LemmaGlosses::LemmaGlosses(const QByteArray &kjvAggregates, const StrongsDictionary *greek, const StrongsDictionary *hebrew)
{
    for (const StrongsDictionary *dictionary : {greek, hebrew}) {
        if (!dictionary) {
            continue;
        }
        for (const auto &[number, entry] : *dictionary) {
            m_glosses.insert(number, Gloss{firstKjvItem(entry.kjvDef), entry.translit});
            m_lexiconGlosses.insert(number, firstKjvItem(entry.kjvDef));
            m_kjvDefs.insert(number, entry.kjvDef);
        }
    }
    if (kjvAggregates.isEmpty()) {
        return;
    }
    const JsonTable table = parseJsonTable(kjvAggregates);
    const auto strongs = table.find("strongs");
    if (strongs == table.end() || !strongs->is_object()) {
        return;
    }
    for (auto it = strongs->begin(); it != strongs->end(); ++it) {
        const auto r = it->find("r");
        if (r == it->end() || !r->is_array() || r->empty() || !r->front().is_array() || r->front().empty()
            || !r->front().front().is_string()) {
            continue;
        }
        const QString number = qs(it.key());
        m_glosses[number].gloss = spelledAsLexicon(number, qs(r->front().front().get<std::string>()));
        if (const auto t = it->find("t"); t != it->end() && t->is_number_integer()) {
            m_kjvTokens.insert(number, t->get<int>());
        }
    }
}

QString LemmaGlosses::spelledAsLexicon(const QString &strong, const QString &rendering) const
{
    static const QRegularExpression letters(QStringLiteral("\\p{L}+"));
    const QString kjvDef = m_kjvDefs.value(strong);
    QString out;
    qsizetype at = 0;
    auto words = letters.globalMatch(rendering);
    while (words.hasNext()) {
        const auto word = words.next();
        out += QStringView(rendering).mid(at, word.capturedStart() - at);
        QString spelled = word.captured(0);
        if (spelled.compare(QLatin1String("i"), Qt::CaseInsensitive) == 0) {
            spelled = QStringLiteral("I");
        } else {
            auto listed = letters.globalMatch(kjvDef);
            while (listed.hasNext()) {
                const QString candidate = listed.next().captured(0);
                if (candidate.compare(spelled, Qt::CaseInsensitive) == 0) {
                    spelled = candidate;
                    break;
                }
            }
        }
        out += spelled;
        at = word.capturedEnd();
    }
    out += QStringView(rendering).mid(at);
    return out;
}

QString LemmaGlosses::firstKjvItem(const QString &kjvDef)
{
    QString text = kjvDef.trimmed();
    while (text.startsWith(QLatin1Char(':')) || text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
    }
    // The first item ends at a comma or semicolon outside brackets.
    int depth = 0;
    qsizetype end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
        } else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0) {
            --depth;
        } else if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char(';'))) {
            end = i;
            break;
        }
    }
    text.truncate(end);
    static const QRegularExpression brackets(QStringLiteral("\\([^)]*\\)|\\[[^\\]]*\\]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.remove(brackets);
    text.replace(blanks, QStringLiteral(" "));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('-'))) {
        text.chop(1);
    }
    return text.trimmed();
}
