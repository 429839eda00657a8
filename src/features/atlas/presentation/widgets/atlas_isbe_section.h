#pragma once

#include "services/word_study/isbe_service.h"
#include "utils/async.h"

#include <QWidget>

#include <optional>

class IsbeArticleCard;
class QVBoxLayout;

// An atlas entity's encyclopedia article as a card that starts folded; nothing at all
// while it loads, when there is none (or no backend) or when its body is empty. It owns the
// card's open flag; a new article id folds it and fetches again, the same id keeps both.
class AtlasIsbeSection : public QWidget
{
    Q_OBJECT

public:
    // `service`: the app's encyclopedia when null.
    explicit AtlasIsbeSection(const QString &articleId, IsbeService *service = nullptr, QWidget *parent = nullptr);

    void setArticleId(const QString &articleId);

    QString articleId() const { return m_articleId; }
    bool expanded() const { return m_expanded; }
    // The card shown, or null.
    IsbeArticleCard *card() const { return m_card; }

private:
    void fetch();
    void rebuild();

    QString m_articleId;
    IsbeService &m_service;
    std::optional<SharedFuture<std::optional<IsbeArticle>>> m_article;
    bool m_expanded = false;
    QVBoxLayout *m_column;
    IsbeArticleCard *m_card = nullptr;
};
