#pragma once

#include "features/analytics/application/analytics_lenses.h"

#include <QString>
#include <QWidget>

#include <memory>

class BibleStudyStore;
class KjvIndexReadiness;
class QAbstractButton;
class QScrollArea;
class AppRouter;

// A lens alone ("/analytics/<view>"): a title bar with the lens's title and a back arrow
// over one list of the lens's cards, at fixed insets. The cards follow the store
// themselves; lenses not built yet show their title bar over an empty list.
class AnalyticsFocusScreen : public QWidget
{
    Q_OBJECT

public:
    // `bibleIndex`: the King James index the heatmaps wait for; default: the app's.
    AnalyticsFocusScreen(QString view, AppRouter *router = nullptr, BibleStudyStore *study = nullptr,
        std::shared_ptr<KjvIndexReadiness> bibleIndex = nullptr, QWidget *parent = nullptr);

    QString view() const { return m_view; }
    QString title() const { return m_config.title; }
    QAbstractButton *backButton() const { return m_back; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The cards, top to bottom.
    QList<QWidget *> sections() const { return m_sections; }

private:
    QString m_view;
    AnalyticsFocusConfig m_config;
    QAbstractButton *m_back = nullptr;
    QScrollArea *m_scroll;
    QList<QWidget *> m_sections;
};
