#pragma once

#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"

#include <QList>
#include <QWidget>

class CircularProgress;
class QLabel;
class QVBoxLayout;

// Every theme set of the catalogue under "Worth knowing", pushed as a plain page by the
// landing page's browse button. A row resolves its set and opens it in the theme sheet;
// a set none of whose words resolve opens nothing. A spinner stands while the catalogue
// loads, and stays when it failed.
class LexiconThemesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconThemesScreen(LexiconThemeViewDeps deps = {}, QWidget *parent = nullptr);

    // Null until the catalogue has loaded.
    QLabel *introduction() const { return m_intro; }
    const QList<LexiconThemeRow *> &rows() const { return m_rows; }
    // Shown while the catalogue loads or after it failed.
    CircularProgress *spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void read();
    void openSet(LexiconThemeRow *row, const LexiconThemeSet &set);

    LexiconThemeViewDeps m_deps;
    QVBoxLayout *m_body;
    QWidget *m_content = nullptr;
    CircularProgress *m_spinner = nullptr;
    QLabel *m_intro = nullptr;
    QList<LexiconThemeRow *> m_rows;
};
