#pragma once

#include "services/word_study/isbe_service.h"

#include <QWidget>

#include <functional>

class QLabel;

// An encyclopedia article as a folded card: its head (one tap target that toggles) shows a
// book icon, "ENCYCLOPEDIA" over the title (the headword, or "Zion → Jerusalem" through a
// redirect) and a chevron; unfolded, the article's body and the line naming the work it
// comes from. It holds no state of its own: the atlas's section and the reader's
// encyclopedia panel each keep the open flag and hand it in.
class IsbeArticleCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kGapAbove = 18;

    IsbeArticleCard(const IsbeArticle &article, bool expanded, std::function<void()> onToggle, QWidget *parent = nullptr);

    QString headwordLine() const { return m_headword; }
    QString sourceLine() const { return m_source; }
    bool expanded() const { return m_expanded; }
    QWidget *toggle() const { return m_toggle; }
    // The body while unfolded, else null.
    QWidget *body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_headword;
    QString m_source;
    bool m_expanded;
    QWidget *m_toggle;
    QWidget *m_body = nullptr;
};
