#pragma once

#include "shared/state/foldable_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class KeyedCrossFade;
class TickerProvider;

// Frames an analysis shown beside the hub: a raised rounded card on the background colour
// with a shadow and the border outline, the content clipped to its corners. The card keeps
// a margin for its shadow.
class AnalyzeInlineCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShadowMargin = 10;
    static constexpr double kRadius = 20;

    explicit AnalyzeInlineCard(QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_content;
};

// The desktop shell's hub: the main content on the left and, while an analysis is open
// inline, a 468 px panel column on the right whose width moves 0 ↔ 468 over 220 ms
// (ease-out cubic). The panel is laid out at the full width, aligned left and clipped to
// the column's width now, in an inline card; a newer generation fades the old panel out
// toward 6 % on the right and the new one in from there over 180 ms. Without a panel the
// column holds nothing while it shrinks.
class AnalyzeDesktopSplit : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPanelWidth = 468;

    AnalyzeDesktopSplit(QWidget *main, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AnalyzeDesktopSplit() override;

    // Takes `panel` over (none: closed). The same view again changes nothing.
    void setPanel(QWidget *panel, int generation);
    QWidget *main() const { return m_main; }
    double columnWidthNow() const;
    KeyedCrossFade *panelSwitch() const { return m_switch; }
    AnalyzeInlineCard *card() const { return m_card; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *m_main;
    QWidget *m_column;
    KeyedCrossFade *m_switch;
    AnalyzeInlineCard *m_card;
    AnimationController *m_width;
};

// The two-page hub: the setup page on the left and, on the right, a box as wide as the
// page beyond the hinge (its content after the hinge's width), else half the width; the
// box shows the discovery page or the open panel in an inline card, a change fading and
// sliding in from 6 % on the right over 220 ms.
class AnalyzeDuoPages : public QWidget
{
    Q_OBJECT

public:
    using PageQuery = std::function<std::optional<ShellPageBeyond>()>;
    using PageMaker = std::function<QWidget *()>;

    // `pageQuery` defaults to the shell's page beyond the hinge; `makeDiscovery` builds
    // the discovery page whenever it comes back.
    AnalyzeDuoPages(
        QWidget *setup, PageMaker makeDiscovery, QWidget *parent = nullptr, TickerProvider *ticker = nullptr, PageQuery pageQuery = {});

    void setPanel(QWidget *panel, int generation);
    QWidget *setup() const { return m_setup; }
    // "discovery" or "panel-<generation>".
    QString contentKey() const;
    QWidget *content() const;
    QRect rightBox() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *m_setup;
    PageMaker m_makeDiscovery;
    PageQuery m_pageQuery;
    KeyedCrossFade *m_switch;
    QPointer<QWidget> m_panel;
};
