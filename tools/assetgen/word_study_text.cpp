#include "word_study_text.h"

#include "services/bible/tagged_text_service.h"
#include "services/word_study/word_study_service.h"

#include <QRegularExpression>

namespace WordStudyText {

namespace {

const QRegularExpression &chapterLine()
{
    static const QRegularExpression p(QString::fromLatin1(R"(^\\c\s+(\d+))"));
    return p;
}
const QRegularExpression &verseLine()
{
    static const QRegularExpression p(QString::fromLatin1(R"(^\\v\s+(\d+)\s*(.*)$)"));
    return p;
}
const QRegularExpression &taggedWord()
{
    static const QRegularExpression p(QString::fromLatin1(R"(\\\+?w\s+([^|\\]+?)\|([^\\]*?)\\\+?w\*)"));
    return p;
}
const QRegularExpression &strongAttribute()
{
    static const QRegularExpression p(QString::fromLatin1(R"re(strong="([HG]\d+)")re"));
    return p;
}
const QRegularExpression &footnote()
{
    static const QRegularExpression p(QString::fromLatin1(R"(\\f .*?\\f\*)"));
    return p;
}
const QRegularExpression &anyMarker()
{
    static const QRegularExpression p(QString::fromLatin1(R"(\\[a-z0-9+\-]+\*?)"));
    return p;
}
const QRegularExpression &whiteSpace()
{
    static const QRegularExpression p(QString::fromLatin1(R"(\s+)"));
    return p;
}
const QRegularExpression &plainWord()
{
    static const QRegularExpression p(QStringLiteral("[A-Za-z0-9\u00C0-\u00D6\u00D8-\u00F6\u00F8-\u00FF']+"));
    return p;
}
const QRegularExpression &edgePunctuation()
{
    static const QRegularExpression p(
        QStringLiteral("^[^A-Za-z0-9\u00C0-\u00D6\u00D8-\u00F6\u00F8-\u00FF]+|[^A-Za-z0-9\u00C0-\u00D6\u00D8-\u00F6\u00F8-\u00FF]+$"));
    return p;
}
const QRegularExpression &nonWord()
{
    static const QRegularExpression p(QStringLiteral("[^A-Za-z0-9\u00C0-\u00D6\u00D8-\u00F6\u00F8-\u00FF]+"));
    return p;
}

} // namespace

QString normalizeWord(const QString &word)
{
    if (TaggedTextService::hasAncientScript(word)) {
        return TaggedTextService::normalizeAncient(word);
    }
    QString text = word;
    text.remove(edgePunctuation());
    text = text.toLower();
    text.remove(nonWord());
    return text.trimmed();
}

QString withoutEdgePunctuation(const QString &word)
{
    QString text = word;
    text.remove(edgePunctuation());
    return text.trimmed();
}

QString cleanDisplayText(const QString &usfm)
{
    QString text = WordStudyService::splitSuperscription(usfm).text;
    text.replace(footnote(), QStringLiteral(" "));
    QString untagged;
    qsizetype at = 0;
    auto it = taggedWord().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        untagged += QStringView(text).mid(at, match.capturedStart() - at);
        untagged += match.captured(1).trimmed();
        at = match.capturedEnd();
    }
    untagged += QStringView(text).mid(at);
    untagged.replace(QLatin1String("\\add"), QLatin1String(" "));
    untagged.replace(anyMarker(), QStringLiteral(" "));
    untagged.replace(QLatin1Char('*'), QLatin1Char(' '));
    untagged.replace(whiteSpace(), QStringLiteral(" "));
    return untagged.trimmed();
}

QList<Token> tokens(const QString &verseText)
{
    QList<Token> out;
    auto it = taggedWord().globalMatch(verseText);
    bool tagged = false;
    while (it.hasNext()) {
        tagged = true;
        const auto match = it.next();
        Token token;
        token.surface = match.captured(1).trimmed();
        if (token.surface.isEmpty()) {
            continue;
        }
        token.normalized = normalizeWord(token.surface);
        if (token.normalized.isEmpty()) {
            continue;
        }
        const auto strong = strongAttribute().match(match.captured(2));
        if (strong.hasMatch()) {
            token.strong = strong.captured(1);
        }
        out.append(token);
    }
    if (tagged) {
        return out;
    }
    auto plain = plainWord().globalMatch(cleanDisplayText(verseText));
    while (plain.hasNext()) {
        const QString surface = plain.next().captured(0);
        const QString normalized = normalizeWord(surface);
        if (!normalized.isEmpty()) {
            out.append({surface, normalized, QString()});
        }
    }
    return out;
}

QList<Verse> parse(const QString &usfm)
{
    QList<Verse> verses;
    int chapter = 0;
    std::optional<int> open;
    QString buffer;
    auto flush = [&] {
        if (open && chapter != 0) {
            const QString text = buffer.trimmed();
            if (!text.isEmpty()) {
                verses.append({chapter, *open, text, tokens(text)});
            }
            open.reset();
        }
        buffer.clear();
    };
    for (const QString &rawLine : usfm.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        if (const auto match = chapterLine().match(line); match.hasMatch()) {
            flush();
            bool ok = false;
            const int number = match.captured(1).toInt(&ok);
            if (ok) {
                chapter = number;
            }
        } else if (const auto verse = verseLine().match(line); verse.hasMatch()) {
            flush();
            bool ok = false;
            const int number = verse.captured(1).toInt(&ok);
            open = ok ? std::optional<int>(number) : std::nullopt;
            if (open && !verse.captured(2).isEmpty()) {
                buffer += verse.captured(2);
            }
        } else if (open) {
            if (!buffer.isEmpty()) {
                buffer += QLatin1Char(' ');
            }
            buffer += line;
        }
    }
    flush();
    return verses;
}

bool stemMatch(const QString &a, const QString &b)
{
    if (a == b) {
        return false;
    }
    const QString &shorter = a.size() <= b.size() ? a : b;
    const QString &longer = a.size() <= b.size() ? b : a;
    return shorter.size() >= 4 && longer.size() - shorter.size() <= 3 && longer.startsWith(shorter);
}

std::optional<QString> bookCodeOfFileName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+-([A-Z0-9]+)"));
    if (!fileName.endsWith(QLatin1String(".usfm"))) {
        return std::nullopt;
    }
    const auto match = pattern.match(fileName);
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
}

} // namespace WordStudyText
