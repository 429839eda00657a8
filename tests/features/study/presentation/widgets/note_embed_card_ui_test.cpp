// Note embeds drawn in the editor's document: cards of real Bible, lexicon, image and
// analysis embeds, each on a line of its own, the close control in editing only, removal
// of exactly one embed, and image paths read only inside the note images folder.

#include "features/study/presentation/widgets/note_embed_builder.h"

#include "features/study/application/note_embed_resolvers.h"
#include "features/study/application/note_image_moderation.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "generated_kjv_text.h"
#include "services/asset_packs/asset_packs.h"
#include "services/study/note_delta.h"
#include "services/word_study/lexicon_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/app_paths.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Builds stored note content with embeds, opens it in an editor that has the embed builder
// attached, and checks the resulting cards by document position. Pictures are written to the note
// images folder under scoped application paths, and the blocks refer to them by path. The scoped
// paths are a member, so they are in force before SetUp creates the folder and until the fixture
// is destroyed.
class NoteEmbedCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fonts come first because card heights depend on how their text is measured.
        TestSupport::loadReadingFonts();
        // Saving a picture doesn't create missing folders, so the folder must exist before
        // storedPicture is called.
        ASSERT_TRUE(QDir().mkpath(noteImagesDir(AppPaths::documents())));
    }

    // A picture stored as the pipeline stores one.
    QString storedPicture(const QString &name)
    {
        QImage image(1200, 800, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 800);
        sky.setColorAt(0, QColor(0x3b, 0x6e, 0xa8));
        sky.setColorAt(1, QColor(0xf2, 0xc1, 0x7d));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(QColor(0x2f, 0x4f, 0x2f));
        painter.setPen(Qt::NoPen);
        // The ellipse is centred below the picture, with its top at 1150 - 500 = 650, so it shows
        // as a hill over the lowest 150 pixels.
        painter.drawEllipse(QPointF(600, 1150), 900, 500);
        // Painting is ended explicitly so the painter has let go of the image before it is saved.
        painter.end();
        const QString path = noteImagesDir(AppPaths::documents()) + QLatin1Char('/') + name;
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // The label is a file name that differs from the stored one, so a card showing it takes it
    // from the block and not from the path.
    static NoteBlock imageBlock(const QString &path)
    {
        return NoteBlock::embed(NoteEmbedSource::image, Json{{"path", ss(path)}}, QStringLiteral("sunrise.png"), QString());
    }

    static NoteBlock analysisBlock()
    {
        return NoteBlock::embed(NoteEmbedSource::analysis, Json{{"kind", "word_map"}, {"v", 1}},
            QStringLiteral("Word map \u00b7 John 3:16"),
            QStringLiteral("Love given, life received: the verse turns on \u201cso loved\u201d."));
    }

    ScopedMotionPolicy motion{false};
    TestSupport::ScopedAppPaths paths;
};

// A QTextEdit over stored content with the builder, as the note editor holds them.
struct EmbedEditor
{
    // Fills the editor in the order the cards need: colours, builder, content, then size. The
    // first resize fixes the width so that the document can be laid out, and the second trims the
    // height to the laid out document plus 8. A grab then holds all the cards without scrolling.
    EmbedEditor(const QString &content, bool readOnly, int width = 700)
    {
        editor.setReadOnly(readOnly);
        editor.setFrameShape(QFrame::NoFrame);
        // The editor's own colours, as the note editor sets them.
        QPalette palette = editor.palette();
        palette.setColor(QPalette::Base, toQColor(AppColors::surface()));
        palette.setColor(QPalette::Text, toQColor(AppColors::text()));
        editor.setPalette(palette);
        builder = new NoteEmbedBuilder(&editor, QStringLiteral("Cardo"), 400);
        std::unique_ptr<QTextDocument> opened = editorDocumentFromContent(content);
        // The content is decoded into a document of its own and then copied over as a delta, so
        // the editor keeps the document the builder was attached to.
        fillNoteTextDocument(*editor.document(), noteTextDocumentDelta(*opened));
        editor.resize(width, 1200);
        editor.show();
        TestSupport::pumpFrame();
        editor.resize(width, int(editor.document()->size().height()) + 8);
        TestSupport::pumpFrame();
    }

    // The document positions of the embeds, in order.
    QList<int> embedPositions() const
    {
        QList<int> positions;
        // Tests each character position, since an embed takes up one character. Positions shift
        // when text before them is removed, so a list taken earlier is stale after an edit.
        for (int i = 0; i < editor.document()->characterCount(); ++i) {
            if (noteEmbedPayloadAt(*editor.document(), i)) {
                positions.append(i);
            }
        }
        return positions;
    }

    QTextEdit editor;
    NoteEmbedBuilder *builder = nullptr;
};

QString embedContentOf(std::initializer_list<NoteBlock> blocks)
{
    return NoteDocument{QList<NoteBlock>(blocks)}.encode();
}

} // namespace

TEST_F(NoteEmbedCardTest, RealEmbedsShowAsCardsWithTheCloseControlOnlyWhileEditing)
{
    TestSupport::GeneratedKjvText kjv;
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!kjv.available() || !assets.exists(QStringLiteral("assets/lexicons/greek-primary.json"))) {
        GTEST_SKIP() << "the KJV or the lexicons were not generated";
    }
    TestSupport::runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
    AssetPackChanges changes;
    // The service is given addresses of the asset source and the notifier, so both must be
    // declared before it in this test.
    LexiconService lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &changes});
    const std::optional<NoteBlock> verse
        = TestSupport::runTask(resolveBibleEmbed(&kjv.text, QStringLiteral("john"), 3, 16, 16, QStringLiteral("kjv")));
    const std::optional<NoteBlock> love = TestSupport::runTask(resolveLexiconEmbed(&lexicons, QStringLiteral("G0026")));
    ASSERT_TRUE(verse && love);
    EXPECT_EQ(verse->label, QStringLiteral("John 3:16 (KJV)"));

    NoteBlock intro = NoteBlock::plainText(QStringLiteral("What the verse says of love, and the word behind it:\n"));
    const QString content = embedContentOf({intro, *verse, *love, NoteBlock::plainText(QStringLiteral("\nA picture from the retreat.\n")),
        imageBlock(storedPicture(QStringLiteral("note-img-1.png"))), analysisBlock()});

    // The same content is opened in both modes, so any difference between the cards comes from the
    // read-only flag alone.
    for (const bool readOnly : {false, true}) {
        EmbedEditor shown(content, readOnly);
        const QList<int> positions = shown.embedPositions();
        // The plain text blocks don't count: the four are the verse, the lexicon entry, the
        // picture and the analysis.
        ASSERT_EQ(positions.size(), 4);
        for (const int position : positions) {
            const NoteEmbedCard *card = shown.builder->cardAt(position);
            ASSERT_TRUE(card);
            EXPECT_EQ(card->removable(), !readOnly);
            // Opening depends on the source and not on the mode, so the analysis card can be
            // opened while reading too.
            EXPECT_EQ(card->openable(), card->block().source == NoteEmbedSource::analysis);
            const QRectF rect = shown.builder->embedRect(position);
            EXPECT_GT(rect.width(), 600);
            EXPECT_GT(rect.height(), 50);
        }
        // Index 2 is the picture. Finding it shown proves that a file in the folder is read, which
        // a card with just a label would not.
        EXPECT_TRUE(shown.builder->cardAt(positions.at(2))->showsImage(660));
        TestSupport::grabBoth(
            &shown.editor, readOnly ? QStringLiteral("note_embed_cards_read_only") : QStringLiteral("note_embed_cards_editing"));
    }
}

TEST_F(NoteEmbedCardTest, AnEmbedStandsOnALineOfItsOwnAndItsCloseControlRemovesOnlyIt)
{
    const NoteBlock first
        = NoteBlock::embed(NoteEmbedSource::hymn, Json{{"id", "a"}, {"title", "A"}}, QStringLiteral("A"), QStringLiteral("One"));
    const NoteBlock second
        = NoteBlock::embed(NoteEmbedSource::letter, Json{{"id", "b"}, {"title", "B"}}, QStringLiteral("B"), QStringLiteral("Two"));
    EmbedEditor shown(
        embedContentOf({NoteBlock::plainText(QStringLiteral("Hello")), first, NoteBlock::plainText(QStringLiteral("World")), second}),
        false);
    const QTextBlock block = shown.editor.document()->begin();
    ASSERT_TRUE(block.layout());
    // The text has no line breaks, so it is one block. Its four lines, Hello, card, World, card,
    // come from the embeds breaking the line on both sides.
    EXPECT_EQ(block.layout()->lineCount(), 4);

    QList<int> positions = shown.embedPositions();
    // Hello fills positions 0 to 4, the first embed is 5, World fills 6 to 10 and the second embed
    // is 11.
    ASSERT_EQ(positions, (QList<int>{5, 11}));
    // A press and release on the first card's close control.
    const QRectF rect = shown.builder->embedRect(positions.first());
    // Aims 16 in from the right edge and 22 below the outer gap, inside the close control.
    const QPointF close(rect.right() - 16, rect.top() + NoteEmbedCard::kOuterGap + 10 + 12);
    // The card works in its own coordinates, so the rectangle's corner is subtracted. This
    // confirms the target before the tap, so a failure below can't be blamed on a missed press.
    ASSERT_EQ(shown.builder->cardAt(positions.first())->areaAt(close - rect.topLeft(), rect.width()), NoteEmbedCard::Area::remove);
    TestSupport::tapAt(shown.editor.viewport(), close);
    // Removing one character moves the second embed from 11 to 10.
    EXPECT_EQ(shown.embedPositions(), (QList<int>{10}));
    // The cursor is left where the removed embed stood, so typing goes on from there.
    EXPECT_EQ(shown.editor.textCursor().position(), 5);
    EXPECT_EQ(decodeNoteEmbed(*noteEmbedPayloadAt(*shown.editor.document(), 10)), second);
    // The two texts now touch, so the removal left no space or line break behind.
    EXPECT_EQ(shown.editor.document()->toPlainText().left(10), QStringLiteral("HelloWorld"));

    // Read-only, the same press does nothing.
    shown.editor.setReadOnly(true);
    // The builder is refreshed after the mode changes so that its cards take up the new state.
    shown.builder->refresh();
    TestSupport::pumpFrame();
    // The rectangle is measured again because the second card moved up when the first one went.
    const QRectF secondRect = shown.builder->embedRect(10);
    TestSupport::tapAt(shown.editor.viewport(), QPointF(secondRect.right() - 16, secondRect.top() + NoteEmbedCard::kOuterGap + 22));
    EXPECT_EQ(shown.embedPositions(), (QList<int>{10}));
}

TEST_F(NoteEmbedCardTest, ImagesAreReadOnlyInsideTheNoteImagesFolder)
{
    const QString own = storedPicture(QStringLiteral("note-img-2.png"));
    const QString outside = AppPaths::documents() + QStringLiteral("/elsewhere.png");
    // The file outside is a copy of a picture that does show, so its refusal can come from its
    // location and not from its content.
    ASSERT_TRUE(QFile::copy(own, outside));
    const QString link = noteImagesDir(AppPaths::documents()) + QStringLiteral("/note-img-3.png");
    // The link's own path lies inside the folder while its target doesn't, so comparing path text
    // alone would let it through.
    ASSERT_TRUE(QFile::link(outside, link));
    // Just the first case is both inside the folder and a real file. The device must be refused
    // before any read, since reading it never reaches an end. A missing file and an empty path
    // must give a card without a picture, not a failure.
    const std::pair<QString, bool> cases[] = {
        {own, true},
        {QStringLiteral("/dev/zero"), false},
        {link, false},
        {outside, false},
        {noteImagesDir(AppPaths::documents()) + QStringLiteral("/missing.png"), false},
        {QString(), false},
    };
    for (const auto &[path, shows] : cases) {
        // The card is built without an editor, so the result depends on the path alone.
        const NoteEmbedCard card(imageBlock(path), QStringLiteral("Cardo"), 400);
        EXPECT_EQ(card.showsImage(600), shows) << path.toStdString();
    }
    // The file name shows above the line that says why there is no picture.
    EmbedEditor shown(embedContentOf({imageBlock(QStringLiteral("/dev/zero")), imageBlock(QString())}), true, 420);
    // Two unreadable images in a narrow, read-only editor show how the message fits when there is
    // little width.
    TestSupport::grabBoth(&shown.editor, QStringLiteral("note_embed_image_unavailable"));
}
