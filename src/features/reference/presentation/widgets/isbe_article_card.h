#pragma once

#include "services/word_study/isbe_service.h"

#include <QWidget>

#include <functional>

// Stand-in: the reference views' encyclopedia card, as far as the word actions show it: a
// bordered card whose header row (one button that toggles) has a book icon,
// "ENCYCLOPEDIA" over the headword line (the headword, or "Zion → Jerusalem" through a
// redirect) and a chevron; while open, the article's body and the line naming the work it
// comes from.
class IsbeArticleCard : public QWidget
{
    Q_OBJECT

public:
    IsbeArticleCard(const IsbeArticle &article, bool expanded, std::function<void()> onToggle, QWidget *parent = nullptr);

    QString headwordLine() const { return m_headword; }
    QString sourceLine() const { return m_source; }
    bool expanded() const { return m_expanded; }
    QWidget *toggle() const { return m_toggle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_headword;
    QString m_source;
    bool m_expanded;
    QWidget *m_toggle;
};
