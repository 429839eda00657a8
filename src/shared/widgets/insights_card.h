#pragma once

#include "utils/async.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DecoratedBox;
class QLabel;
class QVBoxLayout;

// What an insights card says around its body; each part optional.
struct InsightsCardTexts
{
    // Top right, one line: usually the scope label.
    std::optional<QString> caption;
    // Bottom left: the data source or a one-line explanation.
    std::optional<QString> footnote = {};
    // Bottom right: what tapping does ("Tap a verse").
    std::optional<QString> hint = {};
};

// The frame every insights panel is drawn in: a gradient card with the title, the caption
// at the top right, the body, and a footer of footnote and hint only when either is given.
class InsightsCard : public QWidget
{
    Q_OBJECT

public:
    InsightsCard(const QString &title, QWidget *body, InsightsCardTexts texts = {}, QWidget *parent = nullptr);

    // Puts `body` in place of the current one, which is deleted.
    void setBody(QWidget *body);
    void setTexts(const InsightsCardTexts &texts);

    QWidget *body() const { return m_body; }
    const InsightsCardTexts &texts() const { return m_texts; }
    QString title() const { return m_title; }
    // The caption as shown (cut with an ellipsis past 150 pixels); empty without one.
    QString shownCaption() const;
    // Whether the footer row is laid out.
    bool hasFooter() const;

private:
    class Header;

    QString m_title;
    InsightsCardTexts m_texts;
    DecoratedBox *m_box;
    QVBoxLayout *m_column;
    Header *m_header;
    QWidget *m_body;
    QWidget *m_footer;
    QLabel *m_footnote;
    QLabel *m_hint;
};

// A short message in place of a body: centred, muted, with room above and below.
class InsightsCardNote : public QWidget
{
    Q_OBJECT

public:
    explicit InsightsCardNote(const QString &message, QWidget *parent = nullptr);

    QString message() const { return m_message; }

private:
    QString m_message;
};

// The body a card shows while its data loads: a small muted spinning ring in a 120-pixel area.
class InsightsCardLoading : public QWidget
{
    Q_OBJECT

public:
    explicit InsightsCardLoading(QWidget *parent = nullptr);
};

// What a card shows while its data is not there: the loading body until `future` settles
// (then `rebuild` runs), or `failure` as a note once it failed. Answers whether it showed
// either; when not, the card goes on to the data.
template<typename T>
bool showInsightsPending(InsightsCard *card, const SharedFuture<T> &future, const QString &failure, std::function<void()> rebuild)
{
    if (!future.isReady()) {
        card->setBody(new InsightsCardLoading);
        whenSettled(card, future, std::move(rebuild));
        return true;
    }
    if (future.hasError()) {
        card->setBody(new InsightsCardNote(failure));
        return true;
    }
    return false;
}
