#pragma once

#include "shared/widgets/asset_picture_memo.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class ConfessionsSearchPill;
class QHBoxLayout;
class QLabel;
class QLineEdit;

// The confessions landing page's 330 px head: the cover picture ("assets/confessions/
// hero.jpg" on the desktop shell, "hero_mobile.jpg" otherwise, covering and anchored at the
// top centre), or without one a diagonal gradient from the palette's dark primary to its
// primary; a scrim darkening downwards; in the safe area, 16 from the sides, a row of round
// buttons (back, or the drawer's menu when the page cannot go back, then the "Creed
// catalog" shield) and, 44 from the bottom, the serif title over the subtitle in white.
class ConfessionsHero : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 330;
    static inline const QString kTitle = QStringLiteral("Confessions\n& Creeds");
    static inline const QString kSubtitle = QStringLiteral("Discover the faith of the Church through the ages.");
    static inline const QString kCatalogTooltip = QStringLiteral("Creed catalog");
    static inline const QString kCouncilsTooltip = QStringLiteral("The Councils");

    ConfessionsHero(QString title, QString subtitle, std::function<void()> onOpenCatalog, QWidget *parent = nullptr);

    // The picture of a shell: the desktop's or the narrow one.
    static QString picturePath(bool desktopShell);
    // Whether a cover picture is painted (else the gradient); known once shown.
    bool showsPicture() const { return !m_picture.image().isNull(); }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    // The first round button (back or menu) and the catalog button; the first is made once
    // the hero is shown in its window, null before.
    QWidget *leadingButton() const { return m_leading; }
    QWidget *catalogButton() const { return m_catalog; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLeadingButton();
    void applyInsets();

    std::function<void()> m_onOpenCatalog;
    QHBoxLayout *m_top = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QWidget *m_leading = nullptr;
    QWidget *m_catalog = nullptr;
    ShellHeroPicture m_picture{&ConfessionsHero::picturePath};
    // The face at the hero's size and pixel ratio, so a scroll does not scale the picture.
    QPixmap m_face;
};

struct ConfessionsHeroSearchSpec
{
    // The field's text at the start (the screen's query as typed).
    QString text = {};
    // The screen's query; the clear button follows it.
    QString query = {};
    std::function<void(const QString &text)> onChangeQuery = {};
    std::function<void()> onClearQuery = {};
    std::function<void()> onOpenCatalog = {};
};

// The hero followed by 28 of space, with the search pill laid over both 302 from the top,
// so that it straddles the hero's lower edge, inset 20 beyond the safe-area insets.
class ConfessionsHeroSearch : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPillTop = 302;
    static constexpr int kSpaceBelow = 28;
    static constexpr int kPillInset = 20;
    static inline const QString kHint = QStringLiteral("Search creed, confession, doctrine…");

    explicit ConfessionsHeroSearch(ConfessionsHeroSearchSpec spec, QWidget *parent = nullptr);

    ConfessionsHero *hero() const { return m_hero; }
    ConfessionsSearchPill *pill() const { return m_pill; }
    // The screen's query changed: the clear button follows.
    void setQuery(const QString &query);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placePill();

    ConfessionsHero *m_hero;
    ConfessionsSearchPill *m_pill;
};
