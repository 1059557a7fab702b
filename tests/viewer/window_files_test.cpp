// Saved moments in the window: a file opened (by path, as the command line
// and a drop do) shows exactly the moment saved, Ctrl+S saves back to it, a
// bad file is refused in a message box with the picture untouched,
// Ctrl+C copies the picture, and Ctrl+E exports the data.
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "play/sandbox.h"
#include "play/state/snapshot_file.h"
#include "window_fixture.h"

namespace Kornbel {
namespace {

using namespace Kornbel::testing;
namespace fs = std::filesystem;

class FilesTest : public WindowTest {
protected:
    // A folder of the test's own: CTest runs the tests side by side.
    FilesTest()
        : dir(fs::path(::testing::TempDir()) /
              (std::string("kornbel_files_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FilesTest() override { fs::remove_all(dir); }

    // A moment of the window's schedule after `frames` frames, saved.
    QString SavedMoment(int frames, const char* name = "moment.kornbel") {
        Sandbox sandbox;
        for (int f = 0; f < frames; ++f) sandbox.Frame();
        const fs::path file = dir / name;
        EXPECT_EQ(sandbox.SaveFile(file.string()), "");
        return QString::fromStdString(file.string());
    }
    QMessageBox* ErrorBox() { return window.findChild<QMessageBox*>("error_message"); }

    const fs::path dir;
};

TEST_F(FilesTest, OpenedMomentShowsAsTheWindowThatRanToItAndSavesBack) {
    const QString file = SavedMoment(100);
    ASSERT_TRUE(window.OpenPath(file));
    EXPECT_EQ(Text("TimeLabel"), "5");
    EXPECT_FALSE(Running());

    Form1 ran;
    ran.show();
    for (int f = 0; f < 100; ++f) ran.timer1_Tick();
    EXPECT_EQ(Picture(), ran.findChild<QWidget*>("pictureBox1")->grab().toImage());

    // Ctrl+S saves to the file opened, without asking.
    Ticks(20);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    const SnapshotRead read = OpenSnapshotFile(file.toStdString());
    ASSERT_TRUE(read.snapshot) << read.error;
    EXPECT_EQ(read.snapshot->ticks, 120);
    EXPECT_EQ(ErrorBox(), nullptr);
}

// The first Ctrl+S asks for a file, without blocking; choosing one saves.
TEST_F(FilesTest, FirstSaveAsksForAFile) {
    Ticks(10);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    auto* dialog = window.findChild<QFileDialog*>("save_dialog");
    ASSERT_NE(dialog, nullptr);
    const fs::path file = dir / "asked.kornbel";
    emit dialog->fileSelected(QString::fromStdString(file.string()));
    const SnapshotRead read = OpenSnapshotFile(file.string());
    ASSERT_TRUE(read.snapshot) << read.error;
    EXPECT_EQ(read.snapshot->ticks, 10);
}

TEST_F(FilesTest, BadFileIsRefusedInAMessageBoxAndChangesNothing) {
    Ticks(30);
    const QImage before = Picture();
    const fs::path bad = dir / "cut.kornbel";
    std::ofstream(bad) << "{\"format\": \"kornbel-snapshot\", \"version\": 1,";
    EXPECT_FALSE(window.OpenPath(QString::fromStdString(bad.string())));
    QMessageBox* box = ErrorBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(),
              bad.string() + ": not valid JSON: the text ends early (truncated?)");
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Text("TimeLabel"), "1.5");
}

TEST_F(FilesTest, DroppedFileOpens) {
    const QString file = SavedMoment(40);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPointF at(100, 100);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_EQ(Text("TimeLabel"), "2");
}

TEST_F(FilesTest, CtrlCCopiesThePicture) {
    Ticks(50);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              Picture().convertToFormat(QImage::Format_RGB32));
}

// Ctrl+E asks for a format and a file; the file gets the format's ending
// when it has none, and LAMMPS's two files are named after the stem typed.
TEST_F(FilesTest, CtrlEExportsTheDataInTheFormatChosen) {
    Ticks(200);
    const struct {
        int format;  // in the dialog's list
        const char* typed;
        std::vector<const char*> written;
        const char* first_line;
    } cases[] = {
        {0, "discs", {"discs.csv"}, "index,kind,cluster,x,y,vx,vy,omega,radius,contacts"},
        {1, "contacts.csv", {"contacts.csv"}, "i,j,normal_force,tangential_force,overlap"},
        {2, "series.txt", {"series.txt"}, "time,discs,contacts,coordination,"},
        {3, "scene", {"scene.vtp"}, "<?xml version=\"1.0\"?>"},
        {4, "pile.in", {"pile.data", "pile.in"}, "Kornbel scene of "},
    };
    for (const auto& c : cases) {
        QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
        auto* dialog = window.findChild<QFileDialog*>("export_dialog");
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter(dialog->nameFilters().at(c.format));
        emit dialog->fileSelected(QString::fromStdString((dir / c.typed).string()));
        dialog->close();
        QApplication::processEvents();
        for (const char* name : c.written) {
            std::ifstream in(dir / name);
            std::string line;
            std::getline(in, line);
            EXPECT_FALSE(line.empty()) << name;
            if (name == c.written.front()) {
                EXPECT_TRUE(line.starts_with(c.first_line)) << line;
            }
        }
        EXPECT_EQ(ErrorBox(), nullptr) << c.typed;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 6);

    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    auto* dialog = window.findChild<QFileDialog*>("export_dialog");
    ASSERT_NE(dialog, nullptr);
    dialog->selectNameFilter(dialog->nameFilters().at(4));
    emit dialog->fileSelected(QString::fromStdString((dir / "my pile").string()));
    ASSERT_NE(ErrorBox(), nullptr);
    EXPECT_NE(ErrorBox()->text().indexOf("letters, digits"), -1);
}

}  // namespace
}  // namespace Kornbel
