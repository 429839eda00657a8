#include "features/share_card/presentation/share_card_share_sheet.h"

#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A home folder of the test's own, with or without a Pictures folder in it.
class ShareSheetHome
{
public:
    ShareSheetHome()
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_dir.path().toUtf8());
        // No user-dirs file: the Pictures folder is the home's "Pictures".
        qputenv("XDG_CONFIG_HOME", QDir(m_dir.path()).filePath(QStringLiteral("config")).toUtf8());
    }
    ~ShareSheetHome()
    {
        qputenv("HOME", m_home);
        if (m_config.isEmpty()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", m_config);
        }
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

} // namespace

// "Save as…" starts in the Pictures folder, else in the home folder (never the process's
// working folder), and says where the card went; "Open" says so when nothing opens it.
TEST(ShareCardFileDialogTest, SaveAsStartsInPicturesAndOpenSaysWhenNothingOpens)
{
    ShareSheetHome home;
    QTemporaryDir cards;
    ShareCardFile file{QDir(cards.path()).filePath(QStringLiteral("vellumar-john-3-16.png")), QStringLiteral("image/png"),
        QStringLiteral("john-3-16.png")};
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file.path));

    QWidget window;
    window.resize(600, 500);
    window.show();
    QStringList suggested;
    QString chosen;
    bool opens = false;
    ShareCardFileDialogDeps deps;
    deps.chooseTarget = [&](QWidget *, const QString &path) {
        suggested.append(path);
        return chosen;
    };
    deps.openFile = [&](const QUrl &) { return opens; };
    auto *dialog = new ShareCardFileDialog(file, QStringLiteral("John 3:16"), std::nullopt, &window, deps);
    dialog->show();
    SnackHost &snacks = SnackHost::of(&window);

    // No Pictures folder yet: the home folder; a cancelled choice saves nothing.
    dialog->saveAs();
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));
    chosen = QDir(home.path()).filePath(QStringLiteral("Pictures/john-3-16.png"));
    dialog->saveAs();
    TestSupport::pumpEvents();
    EXPECT_EQ(suggested, (QStringList{QDir(home.path()).filePath(QStringLiteral("john-3-16.png")), chosen}));
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(snacks.currentText(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(chosen));
    snacks.hideCurrent();

    dialog->openInViewer();
    TestSupport::pumpEvents();
    EXPECT_EQ(snacks.currentText(), ShareCardFileDialog::kNoViewerText);
    snacks.hideCurrent();
    opens = true;
    dialog->openInViewer();
    TestSupport::pumpEvents();
    EXPECT_FALSE(snacks.isShowing());
}

// A file that is no picture (an entry's PDF) is named, with "Save as…", "Open" and "Done"
// and no "Copy image"; a picture keeps its copy button.
TEST(ShareCardFileDialogTest, AFileThatIsNoPictureShowsItsNameWithoutCopy)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("sermon.pdf"));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    const auto buttons = [](const QWidget &dialog) {
        QStringList texts;
        for (const QPushButton *button : dialog.findChildren<QPushButton *>()) {
            texts.append(button->text());
        }
        return texts;
    };
    ShareCardFileDialog document(
        ShareCardFile{path, QStringLiteral("application/pdf"), QStringLiteral("sermon.pdf")}, QStringLiteral("Sermon"), std::nullopt);
    EXPECT_FALSE(document.isPicture());
    EXPECT_EQ(buttons(document), (QStringList{"Save as…", "Open", "Done"}));
    const QLabel *name = document.findChild<QLabel *>(QStringLiteral("ShareFileName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("sermon.pdf"));

    ShareCardFileDialog card(
        ShareCardFile{path, QStringLiteral("image/png"), QStringLiteral("card.png")}, QStringLiteral("Card"), std::nullopt);
    EXPECT_TRUE(buttons(card).contains(QStringLiteral("Copy image")));
}
