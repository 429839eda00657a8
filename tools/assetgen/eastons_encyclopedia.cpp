/*
 * Builds the backend rows and the word index from the parsed letter files. The entries are
 * gathered first, in a map sorted by id next to a lookup from upper-case key to id, and references
 * are resolved only after the last file, since an entry may point to one in a later file. The
 * index is a third pass: normalizeWord turns each headword into a key and nounForms adds its
 * singular and plural forms. The rows and the index therefore draw on the same set of entries.
 */
#include "eastons_encyclopedia.h"

#include "wordnet_dictionary.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <map>

namespace EastonsEncyclopedia {

// Lower-casing has to come first, because the edge pattern knows only a-z and would strip
// capitals. “Aaron’s,” becomes "aaron's": the inner apostrophe stays, the quotes and the comma go.
// A word with no a-z or 0-9 in it comes out empty.
QString normalizeWord(const QString &word)
{
    static const QRegularExpression edges(QStringLiteral("^[^a-z0-9]+|[^a-z0-9]+$"));
    QString text = word.toLower();
    text.replace(QChar(0x2019), QLatin1Char('\''));
    text = text.trimmed();
    text.remove(edges);
    return text;
}

// The suffix rules are tried one after the other and do not exclude each other, so "cities" gives
// "cities", "city", "citi" and "citie". Forms that are not words are kept too. An empty word or a
// phrase with a blank gives no forms.
QStringList nounForms(const QString &input)
{
    QString w = WordNetDictionary::normalize(input);
    QStringList forms;
    auto add = [&](const QString &form) {
        // One-letter forms are dropped, so "as" does not yield "a".
        if (form.size() > 1 && !forms.contains(form)) {
            forms.append(form);
        }
    };
    if (w.isEmpty() || w.contains(QLatin1Char(' '))) {
        return forms;
    }
    add(w);
    // The possessive ending is cut from w itself, so the rules below work on the bare noun:
    // "david's" also gives "david" and "davids".
    if (w.endsWith(QLatin1String("'s"))) {
        w.chop(2);
        add(w);
    }
    if (w.endsWith(QLatin1String("ies"))) {
        add(w.left(w.size() - 3) + QLatin1Char('y'));
    }
    if (w.endsWith(QLatin1String("es"))) {
        add(w.left(w.size() - 2));
    }
    // A word in a single "s" is taken as a plural and gets no further plural forms; one in "ss" is
    // not shortened.
    if (w.endsWith(QLatin1Char('s')) && !w.endsWith(QLatin1String("ss"))) {
        add(w.left(w.size() - 1));
        return forms;
    }
    add(w + QLatin1Char('s'));
    if (w.endsWith(QLatin1Char('y'))) {
        add(w.left(w.size() - 1) + QStringLiteral("ies"));
    } else if (w.endsWith(QLatin1Char('x')) || w.endsWith(QLatin1String("ch")) || w.endsWith(QLatin1String("sh"))) {
        add(w + QStringLiteral("es"));
    }
    return forms;
}

Output build(const QList<QByteArray> &letterFiles)
{
    struct Entry
    {
        QString id;
        QString headword;
        QString body;
    };
    // Ordered by id, so the rows come out in the same order however the files are arranged.
    std::map<QString, Entry> byId;
    QHash<QString, QString> idByHeadword; // upper-case headword -> id
    for (const QByteArray &file : letterFiles) {
        const Json object = parseJsonObject(file);
        for (const auto &[key, value] : object.items()) {
            if (!value.is_object()) {
                continue;
            }
            Entry entry;
            entry.id = QString::fromStdString(value.value("slug", std::string()));
            entry.headword = QString::fromStdString(value.value("name", key));
            QStringList texts;
            for (const Json &definition : value.value("definitions", Json::array())) {
                if (definition.is_object() && definition.contains("text") && definition["text"].is_string()) {
                    texts.append(QString::fromStdString(definition["text"].get<std::string>()).trimmed());
                }
            }
            entry.body = texts.join(QStringLiteral("\n\n"));
            // An entry without an id or text enters neither map, so no reference can lead to it.
            if (entry.id.isEmpty() || entry.body.isEmpty()) {
                continue;
            }
            // For a repeated id the first entry stays, while a repeated headword leads to the last
            // id given for it.
            idByHeadword.insert(QString::fromStdString(key).toUpper(), entry.id);
            byId.emplace(entry.id, entry);
        }
    }

    // Must match the whole body: "See ALTAR." is a redirect, but any text after the full stop
    // makes it an ordinary article.
    static const QRegularExpression onlySee(QStringLiteral("^See ([^.;(]+)\\.?$"));
    static const QRegularExpression seeInText(QStringLiteral("\\((?:See|Comp\\.|See also) ([A-Z][A-Z ,'\\-]+)\\.?\\)"));
    Output out;
    for (const auto &[id, entry] : byId) {
        QString redirect;
        const auto only = onlySee.match(entry.body);
        if (only.hasMatch()) {
            // An unknown headword gives an empty id, which becomes a null redirect_to.
            redirect = idByHeadword.value(only.captured(1).trimmed().toUpper());
        }
        Json seeAlso = Json::array();
        for (auto it = seeInText.globalMatch(entry.body); it.hasNext();) {
            const QString target = idByHeadword.value(it.next().captured(1).trimmed().toUpper());
            // Unknown targets, the article itself and repeats are left out; the rest keep the
            // order of first mention.
            if (!target.isEmpty() && target != id && std::find(seeAlso.begin(), seeAlso.end(), ss(target)) == seeAlso.end()) {
                seeAlso.push_back(ss(target));
            }
        }
        out.rows.push_back(Json{{"id", ss(id)}, {"headword", ss(entry.headword)}, {"body", ss(entry.body)},
            {"redirect_to", redirect.isEmpty() ? Json(nullptr) : Json(ss(redirect))}, {"see_also", std::move(seeAlso)}});
        ++out.articles;
        out.redirects += redirect.isEmpty() ? 0 : 1;
    }

    // A headword's own key lists its article first; its noun forms list it after the
    // articles whose headword that form is.
    std::map<QString, QStringList> own;
    std::map<QString, QStringList> derived;
    for (const auto &[id, entry] : byId) {
        const QString key = normalizeWord(entry.headword);
        if (key.isEmpty() || key.contains(QLatin1Char(' '))) {
            continue; // "Bread, unleavened": a tapped word never has a blank
        }
        own[key].append(id);
        for (const QString &form : nounForms(key)) {
            if (form != key) {
                derived[form].append(id);
            }
        }
    }
    Json words = Json::object();
    std::map<QString, QStringList> merged = own;
    for (const auto &[form, ids] : derived) {
        // Creates the key when no headword has this form. With the headwords "Horn" and "Horns",
        // "horns" lists Horns and then Horn, and "horn" lists them the other way round.
        QStringList &list = merged[form];
        for (const QString &id : ids) {
            if (!list.contains(id)) {
                list.append(id);
            }
        }
    }
    for (const auto &[key, ids] : merged) {
        words[ss(key)] = jsonStringList(ids);
    }
    out.indexKeys = int(merged.size());
    out.headwordIndex = toJsonBytes(Json{{"source", ss(kWork)}, {"words", std::move(words)}});
    return out;
}

} // namespace EastonsEncyclopedia
