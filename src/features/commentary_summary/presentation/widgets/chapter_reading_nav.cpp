#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"

#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/widgets/router_scope.h"

void openChapterCommentaryAt(const QWidget *from, LocationNavigator *navigator, const QString &bookId, int chapter, int verse)
{
    LocationNavigator *target = navigator ? navigator : from ? static_cast<LocationNavigator *>(routerOf(from)) : nullptr;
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
    } else if (AppRouter *router = from ? routerOf(from) : nullptr) {
        router->push(location);
    }
}
