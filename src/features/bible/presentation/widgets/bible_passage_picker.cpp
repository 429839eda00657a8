#include "features/bible/presentation/widgets/bible_passage_picker.h"

QCoro::Task<bool> showBiblePassagePicker(
    QWidget *, QString, int, int, std::optional<QRectF>, bool, std::function<void(const QString &bookId)>)
{
    co_return false;
}
