#pragma once

#include <QWidget>

class QLabel;

// Stand-in: a section card of the drawer's utility pages (About and its kin), least form.
// A full-width card on the surface under the stained-glass gradient, a one-pixel border,
// corners rounded 16 and 16 px inside: the title (16 px, bold), a 12 px gap, the body.
class DrawerUtilitySection : public QWidget
{
    Q_OBJECT

public:
    // Takes over `body`.
    DrawerUtilitySection(const QString &title, QWidget *body, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QWidget *body() const { return m_body; }

private:
    QLabel *m_title;
    QWidget *m_body;
};
