#pragma once

#include <memory>

#include "utils/queued_rebuild.h"

#include <QList>
#include <QString>
#include <QWidget>

class BibleStudyStore;
class KjvIndexReadiness;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ScreenFactory;

struct AnalyticsScreenDeps
{
    // Default: the app's study store.
    BibleStudyStore *study = nullptr;
    // The King James index the heatmaps wait for; default: the app's.
    std::shared_ptr<KjvIndexReadiness> bibleIndex = nullptr;
};

// The analytics hub ("/analytics"): the page header, the three totals of the study store
// (following it), the four lens cards that push their focus screens and the reading guide,
// in one list inset by the shell's content padding.
class AnalyticsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyticsScreen(AnalyticsScreenDeps deps = {}, QWidget *parent = nullptr);

    // The values shown for "Topics", "References" and "Passages".
    QStringList totals() const;
    // The lens cards, in order; each one's tap pushes its location.
    QList<QWidget *> lensCards() const { return m_lensCards; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The list's insets as last applied.
    QMargins listInsets() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void applyPadding();

    AnalyticsScreenDeps m_deps;
    QueuedRebuild m_rebuild;
    QScrollArea *m_scroll;
    QVBoxLayout *m_column;
    QList<QLabel *> m_values;
    QList<QWidget *> m_lensCards;
};

// The hub and the focus screen, by their class names.
void registerAnalyticsScreens(ScreenFactory &screens, AnalyticsScreenDeps deps = {});
