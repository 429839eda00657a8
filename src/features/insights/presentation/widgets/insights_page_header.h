#pragma once

#include <QString>
#include <QWidget>

class ElidedTextLabel;
class AppRouter;

// The bar over an insights detail page (an edition, a commentator): the back control, which
// leaves for "/bible" when nothing is beneath the page, and the page's caption in spaced
// capitals, with a faint rule under it. Without a router the back control is shown inert.
class InsightsPageHeader : public QWidget
{
public:
    InsightsPageHeader(const QString &caption, AppRouter *router, QWidget *parent = nullptr);

    QString caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElidedTextLabel *m_caption = nullptr;
};
