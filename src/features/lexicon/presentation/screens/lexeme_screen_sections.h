#pragma once

#include "features/lexicon/domain/lexeme_page_layout.h"
#include "utils/async.h"

#include <QWidget>

#include <functional>
#include <optional>

struct LexemeSectionContext;

// One section of the lexeme page's column. It builds its content from what it reads and
// builds it again only when that changed; a section with nothing to show takes no room.
class LexemeSectionView : public QWidget
{
    Q_OBJECT

public:
    LexemeSectionView(LexemeSection section, QWidget *parent = nullptr);

    LexemeSection section() const { return m_section; }
    QWidget *content() const { return m_content; }
    // How often its content was built.
    int builds() const { return m_builds; }

protected:
    // Replaces the content; null shows nothing and takes no room.
    void setContent(QWidget *content);
    // What `future` holds now, nullopt while it runs or after it failed; one still running
    // calls `readAgain` once it settles.
    template<typename T>
    std::optional<T> settledNow(const SharedFuture<T> &future, std::function<void()> readAgain)
    {
        if (!future.isReady()) {
            whenSettled(this, future, std::move(readAgain));
        }
        return settledValue(future);
    }

private:
    LexemeSection m_section;
    QWidget *m_content = nullptr;
    int m_builds = 0;
};

// The view of a section, or null for one that shows nothing yet (and for `gap`, which the
// body lays out itself). The sections' own part files add theirs here.
LexemeSectionView *makeLexemeSection(LexemeSection section, const LexemeSectionContext &context, QWidget *parent);

// The sections that describe the word and where it lives (definition, notices, key
// figures, history, peer group, root family, canon, chapter line, distribution); null
// for any other.
LexemeSectionView *makeLexemeOverviewSection(LexemeSection section, const LexemeSectionContext &context, QWidget *parent);
// The sections that measure the word's use (parsing, renderings, comparison, company,
// author share, every occurrence); null for any other.
LexemeSectionView *makeLexemeChartSection(LexemeSection section, const LexemeSectionContext &context, QWidget *parent);
