/*
 * Fetches an article by id and shows it as a card once it has settled. Both the fetch and the
 * card's toggle end in `rebuild`, which replaces the card from the stored future and the open
 * flag.
 */
#include "features/atlas/presentation/widgets/atlas_isbe_section.h"

#include "features/atlas/presentation/widgets/isbe_article_card.h"

#include <QVBoxLayout>

AtlasIsbeSection::AtlasIsbeSection(const QString &articleId, IsbeService *service, QWidget *parent)
    : QWidget(parent)
    , m_articleId(articleId)
    , m_service(service ? *service : IsbeService::instance())
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    fetch();
}

void AtlasIsbeSection::setArticleId(const QString &articleId)
{
    if (articleId == m_articleId) {
        return;
    }
    m_articleId = articleId;
    m_expanded = false;
    fetch();
}

void AtlasIsbeSection::fetch()
{
    SharedFuture<std::optional<IsbeArticle>> future = share(m_service.articleForId(m_articleId));
    m_article = future;
    // The new future is stored first, so this removes the previous article's card while the new
    // one loads.
    rebuild();
    whenSettled(this, future, [this, future] {
        // An answer for an id this section no longer shows is dropped.
        if (m_article && m_article->state() == future.state()) {
            rebuild();
        }
    });
}

void AtlasIsbeSection::rebuild()
{
    if (m_card) {
        m_card->hide();
        // Deleted later because the card's own toggle callback can be what is running; hiding it
        // takes it off the screen at once.
        m_card->deleteLater();
        m_card = nullptr;
    }
    // The outer optional is empty until the future settles, the inner one when there is no
    // article.
    const std::optional<std::optional<IsbeArticle>> settled = m_article ? settledValue(*m_article) : std::nullopt;
    if (settled && *settled && !(*settled)->body.isEmpty()) {
        m_card = new IsbeArticleCard(**settled, m_expanded, [this] {
            m_expanded = !m_expanded;
            rebuild();
        });
        m_column->addWidget(m_card);
    }
    updateGeometry();
}
