#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"

#include "routes/router.h"
#include "shared/navigation/bible_route.h"

void openChapterCommentaryAt(const QWidget *from, LocationNavigator *navigator, const QString &bookId, int chapter, int verse)
{
    LocationNavigator *target = navigator ? navigator : from ? static_cast<LocationNavigator *>(Router::of(from)) : nullptr;
    if (!target) {
        return;
    }
    BibleAtOptions options;
    options.openDrawer = true;
    options.drawerTab = QStringLiteral("commentaries");
    openBibleAt(*target, bookId, chapter, verse, options);
}

void pushChapterRoute(const QWidget *from, LocationNavigator *navigator, const QString &location)
{
    if (navigator) {
        navigator->go(location, QVariant());
    } else if (Router *router = from ? Router::of(from) : nullptr) {
        router->push(location);
    }
}
