#pragma once

#include <QWidget>

class QScrollArea;
class SocialLinksBar;
class TickerProvider;
class WelcomeOrbit;

// The greeting: the turning orbit over "Welcome to Vellumar", a line about the app and the
// links bar, on the dark backdrop. The column is never shorter than 240 + 190 × the text
// scale, so with large text in a short window the slide scrolls instead of squeezing the
// orbit away.
class WelcomeFirstSlide : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeFirstSlide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    WelcomeOrbit *orbit() const { return m_orbit; }
    SocialLinksBar *links() const { return m_links; }
    QScrollArea *scroll() const { return m_scroll; }
    QWidget *column() const { return m_column; }

    // The user's text scale applied to 1 (1 on the desktop, which has no setting for it).
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);
    // The least height of the column: 240 + 190 × the text scale.
    int minimumColumnHeight() const;

private:
    QScrollArea *m_scroll;
    QWidget *m_column;
    WelcomeOrbit *m_orbit;
    SocialLinksBar *m_links;
    double m_textScale = 1;
};
