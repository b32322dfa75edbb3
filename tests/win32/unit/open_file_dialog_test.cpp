// The platform's real open-file dialog with the positioning hook, answered from a
// second thread the way a user would: where it stands, what it offers, what it returns.

#include "ui/win32/open_file_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/win32/wide_text.h"
#include "ui/win32/dialog_centring.h"
#include "ui/win32/windows_api.h"

namespace sysproof::wintest {
namespace {

constexpr int fileTypeCombo = 0x470;  // cmb1
constexpr int fileNameCombo = 0x47C;  // cmb13
constexpr int fileNameEdit = 0x480;   // edt1

using platform::narrowed;
using platform::widened;

// Paths are UTF-8 here, as the dialog hands them on.
std::string currentDirectory() {
    wchar_t folder[MAX_PATH + 1] = {};
    GetCurrentDirectoryW(MAX_PATH + 1, folder);
    return narrowed(folder);
}

bool samePath(const std::string& a, const std::string& b) {
    std::string x = a;
    std::string y = b;
    while (!x.empty() && x.back() == '\\') {
        x.pop_back();
    }
    while (!y.empty() && y.back() == '\\') {
        y.pop_back();
    }
    return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, widened(x).c_str(), -1,
                          widened(y).c_str(), -1) == CSTR_EQUAL;
}

// What the robot saw of the dialog before it answered.
struct Sighting {
    RECT frame{};
    RECT workArea{};
    std::string folder;
    std::string fileType;
    bool ownerless = false;
};

// Waits for the dialog, looks at it, then types `answer` and presses Open, or cancels
// when answer is empty.
class DialogRobot {
  public:
    explicit DialogRobot(std::string answer)
        : answer_(std::move(answer)), thread_([this] { run(); }) {}
    ~DialogRobot() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    std::optional<Sighting> finish() {
        thread_.join();
        return sighting_;
    }

  private:
    void run() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        HWND dialog = nullptr;
        while (std::chrono::steady_clock::now() < deadline) {
            dialog = FindWindowA("#32770", "Find your file");
            if (dialog != nullptr && IsWindowVisible(dialog)) {
                break;
            }
            dialog = nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (dialog == nullptr) {
            return;
        }
        // Let the dialog finish its own layout before it is measured.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Sighting seen;
        GetWindowRect(dialog, &seen.frame);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &seen.workArea, 0);
        // The dialog is a wide one: its CDM_ messages carry UTF-16.
        wchar_t text[MAX_PATH + 1] = {};
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH + 1, reinterpret_cast<LPARAM>(text));
        seen.folder = narrowed(text);
        const HWND types = GetDlgItem(dialog, fileTypeCombo);
        char type[64] = {};
        if (SendMessageA(types, CB_GETCOUNT, 0, 0) == 1) {
            SendMessageA(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(type));
        }
        seen.fileType = type;
        seen.ownerless = GetWindow(dialog, GW_OWNER) == nullptr;
        sighting_ = seen;

        if (answer_.empty()) {
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        const int nameBox =
            GetDlgItem(dialog, fileNameCombo) != nullptr ? fileNameCombo : fileNameEdit;
        const std::wstring answer = widened(answer_);
        SendMessageW(dialog, CDM_SETCONTROLTEXT, nameBox, reinterpret_cast<LPARAM>(answer.c_str()));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }

    std::string answer_;
    std::optional<Sighting> sighting_;
    std::thread thread_;
};

// The first move of a dialog that kept its size, as the positioning hook makes it,
// with the dialog's rectangle at that moment: the dialog may still change its size
// afterwards, as Wine's does while it lays out its controls.
struct HookMove {
    bool seen = false;
    RECT frame{};
    RECT workArea{};
};
HookMove firstMove;

LRESULT CALLBACK watchMoves(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && !firstMove.seen) {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        char name[16] = {};
        GetClassNameA(call->hwnd, name, sizeof name);
        if (call->message == WM_WINDOWPOSCHANGED && std::string(name) == "#32770") {
            const auto* place = reinterpret_cast<const WINDOWPOS*>(call->lParam);
            if ((place->flags & SWP_NOSIZE) != 0 && (place->flags & SWP_NOMOVE) == 0) {
                firstMove.seen = true;
                GetWindowRect(call->hwnd, &firstMove.frame);
                SystemParametersInfoA(SPI_GETWORKAREA, 0, &firstMove.workArea, 0);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

win32::PixelRect pixelRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// A text file in a folder of its own, away from the current directory, both named
// beyond any "ANSI" code page: accents, a CJK letter, a space.
class OpenFileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        folder_ = narrowed(temp) + "sysproof-dialog-Jos\u00e9 \u4e2d-" +
                  std::to_string(GetCurrentProcessId());
        CreateDirectoryW(widened(folder_).c_str(), nullptr);
        file_ = folder_ + "\\syst\u00e8me \u4e2d.txt";
        const HANDLE handle = CreateFileW(widened(file_).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(handle, "1,1,2,3,4,5,6,7\r\n", 17, &written, nullptr);
        CloseHandle(handle);
    }
    void TearDown() override {
        DeleteFileW(widened(file_).c_str());
        RemoveDirectoryW(widened(folder_).c_str());
    }

    std::string folder_;
    std::string file_;
    win32::OpenFileDialog dialog_;
};

TEST_F(OpenFileDialogTest, CentredOnTheWorkAreaAndReturnsTheChosenFile) {
    const std::string startFolder = currentDirectory();
    firstMove = {};
    const HHOOK watch =
        SetWindowsHookExA(WH_CALLWNDPROCRET, watchMoves, nullptr, GetCurrentThreadId());
    DialogRobot robot(file_);
    const std::string chosen = dialog_.choose();
    const std::optional<Sighting> seen = robot.finish();
    UnhookWindowsHookEx(watch);
    ASSERT_TRUE(seen.has_value()) << "no dialog titled \"Find your file\" appeared";

    // Centred for the size it had when the hook moved it.
    ASSERT_TRUE(firstMove.seen) << "the dialog was never moved";
    const win32::PixelPoint expected =
        win32::centredDialogOrigin(pixelRect(firstMove.frame), pixelRect(firstMove.workArea));
    EXPECT_EQ(firstMove.frame.left, expected.x);
    EXPECT_EQ(firstMove.frame.top, expected.y);
    // Where it stayed: the same left edge, whatever Wine did to its height.
    EXPECT_EQ(seen->frame.left, expected.x);
    EXPECT_EQ(seen->frame.right - seen->frame.left, firstMove.frame.right - firstMove.frame.left);
    EXPECT_TRUE(seen->ownerless);
    EXPECT_TRUE(samePath(seen->folder, startFolder)) << seen->folder << " / " << startFolder;
    EXPECT_EQ(seen->fileType, "*.txt");

    EXPECT_TRUE(samePath(chosen, file_)) << chosen;
    EXPECT_TRUE(samePath(currentDirectory(), startFolder)) << "the dialog changed the folder";
}

TEST_F(OpenFileDialogTest, StartsInTheCurrentDirectoryAgainAfterAFileElsewhere) {
    const std::string startFolder = currentDirectory();
    {
        DialogRobot robot(file_);
        ASSERT_TRUE(samePath(dialog_.choose(), file_));
    }
    DialogRobot robot("");
    EXPECT_EQ(dialog_.choose(), "") << "cancelled";
    const std::optional<Sighting> seen = robot.finish();
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(samePath(seen->folder, startFolder)) << seen->folder;
}

}  // namespace
}  // namespace sysproof::wintest
