// What the unzip component does with each report of the unzip library, and
// the parameter block it hands over; the library itself is tested in
// tests/unzdll.

#include "foundation/ScreenHooks.h"
#include "foundation/zip/Zip.h"
#include "foundation/zip/ZipScreen.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace unzdll;
using ordalo::ZipAnswer;
using ordalo::ZipBox;

namespace {

// Records each call the component makes on its progress window. Unset range and position stay at
// -1, the window starts visible, and `shows` counts calls to Show.
struct RecordingProgress : ordalo::TZipProgressWindow {
    void SetText(const std::string& t) override { text = t; }
    void SetMax(int v) override { max = v; }
    void SetPosition(int v) override { position = v; }
    void Show() override
    {
        visible = true;
        ++shows;
    }
    void Hide() override { visible = false; }
    std::string text;
    int max = -1;
    int position = -1;
    bool visible = true;
    int shows = 0;
};

// One captured message box: its caption, its text and the buttons it offered.
struct Box {
    std::string caption;
    std::string text;
    ZipBox box;
};

class ZipCallbackTest : public ::testing::Test {
protected:
    // Points the component at the recording window and replaces the global screen hooks. Message
    // boxes then return `answer`, input boxes return `typed`, and message pumping only counts in
    // `pumps`, so nothing appears on screen.
    ZipCallbackTest()
    {
        zip.ProgressForm = &progress;
        auto& hooks = ordalo::zipScreenHooks();
        hooks.zipBox = [this](const std::string& caption, const std::string& text, ZipBox box) {
            boxes.push_back({caption, text, box});
            return answer;
        };
        hooks.inputBox = [this](const std::string&, const std::string& prompt) {
            prompts.push_back(prompt);
            return typed;
        };
        ordalo::screenHooks().processMessages = [this] { ++pumps; };
    }
    // The hooks are global and their lambdas capture this fixture, so they are cleared before the
    // fixture goes away.
    ~ZipCallbackTest() override
    {
        ordalo::screenHooks() = {};
        ordalo::zipScreenHooks() = {};
    }

    // Builds a fresh callback record with `callerRef` set to the component, as the library would,
    // and calls the static callback. The record stays in `last`, so a test can read what the
    // callback wrote back into it.
    std::int32_t send(std::int32_t action, std::int32_t number = 0, std::int32_t value = 0,
                      const std::string& text = {})
    {
        last = UnzCallbackRecord{};
        last.callerRef = &zip;
        last.actionCode = action;
        last.number = number;
        last.value = value;
        // Copying at most size - 1 bytes leaves the last byte zero from the reset above, so the
        // text stays terminated even when too long.
        std::strncpy(last.text, text.c_str(), sizeof last.text - 1);
        return TZip::UnzCallback(&last);
    }

    TZip zip;
    RecordingProgress progress;
    UnzCallbackRecord last{};
    std::vector<Box> boxes;
    std::vector<std::string> prompts;
    ZipAnswer answer = ZipAnswer::Ok;
    std::string typed;
    int pumps = 0;
};

TEST_F(ZipCallbackTest, TheBarFollowsTheBytesOnASixteenBitScale)
{
    // A total of 131070 bytes gives a bar maximum of 65535, two bytes a unit. Each report of 65535
    // bytes reaches the handler as sent, while BytesDone accumulates: the bar stands at 32767
    // after the first report and at 65535 after the second.
    std::vector<std::int32_t> progressed;
    zip.OnZEDProgressEvent = [&](TZip&, const std::string& name, std::int32_t done, std::int32_t total) {
        EXPECT_EQ(name, "a.txt");
        EXPECT_EQ(total, 131070);
        progressed.push_back(done);
    };
    EXPECT_EQ(send(kActionTotalBytes, 131070), kCallbackGoOn);
    EXPECT_EQ(progress.max, 65535);
    send(kActionFileBegins, 131070, 0, "a.txt");
    send(kActionProgress, 65535);
    EXPECT_EQ(progress.position, 32767);
    send(kActionProgress, 65535);
    EXPECT_EQ(progress.position, 65535);
    EXPECT_EQ(progressed, (std::vector<std::int32_t>{65535, 65535}));

    // Reports past the total keep the bar within its range.
    send(kActionProgress, INT32_MAX);
    // BytesDone stops at INT32_MAX rather than wrapping when the sum would overflow.
    EXPECT_EQ(zip.BytesDone, INT32_MAX);
    EXPECT_EQ(progress.position, 65535);

    // A new total resets BytesDone, and a total of zero sets the scale to exactly 1.0.
    send(kActionTotalBytes, 0); // an empty batch: one unit a byte
    EXPECT_EQ(zip.BytesDone, 0);
    EXPECT_FLOAT_EQ(zip.ProgressScale, 1.0f);
}

TEST_F(ZipCallbackTest, FilesEndingWithStatusesFourToNineAreErrors)
{
    // ErrCount counts file-end reports whose low byte lies from 4 to 9. In {4, 9, 10}, 4 and 9
    // count; 0x104 counts through its low byte 4, but 0x100 does not. FilesDone counts every
    // report.
    struct Case {
        std::vector<std::int32_t> statuses;
        std::int32_t errors;
    } cases[] = {
        {{5, 5, 0}, 2}, {{0, 1, 2, 3}, 0}, {{4, 9, 10}, 2}, {{0x104, 0x100}, 1}, // only the low byte is the status
    };
    for (const Case& c : cases) {
        // Each case starts with a total-bytes report, and the counts checked are per case, so that
        // report resets ErrCount and FilesDone.
        send(kActionTotalBytes, 10);
        for (std::int32_t status : c.statuses)
            send(kActionFileEnds, status);
        EXPECT_EQ(zip.ErrCount, c.errors);
        EXPECT_EQ(zip.FilesDone, static_cast<std::int32_t>(c.statuses.size()));
    }
}

TEST_F(ZipCallbackTest, BatchEventsCarryTheCounts)
{
    std::vector<std::string> seen;
    zip.OnZEDBeginFileEvent = [&](TZip&, const std::string& name, std::int32_t size, std::int32_t batch,
                                  std::int32_t total) {
        seen.push_back(name + " " + std::to_string(size) + " " + std::to_string(batch) + " " + std::to_string(total));
    };
    zip.OnZEDEndBatchEvent = [&](TZip&, std::int32_t done, std::int32_t batch, std::int32_t total) {
        seen.push_back("end " + std::to_string(done) + " " + std::to_string(batch) + " " + std::to_string(total));
    };
    // The file count becomes the batch count passed to later events. The begin event gets the
    // name, its size from `number`, the batch count 2 and the 30 total bytes; the batch end
    // reports one file done and hides the progress window.
    send(kActionFileCount, 2);
    send(kActionTotalBytes, 30);
    send(kActionFileBegins, 10, 0, "약.txt");
    send(kActionFileEnds, 0);
    send(kActionBatchEnds);
    EXPECT_EQ(zip.CurrentFile, "약.txt");
    EXPECT_EQ(seen, (std::vector<std::string>{"약.txt 10 2 30", "end 1 2 30"}));
    EXPECT_FALSE(progress.visible);
}

TEST_F(ZipCallbackTest, AnExistingFileIsAnsweredByTheOptions)
{
    // `olderBit` is sent as the report's value, and the callback writes its decision into
    // `number`. Option 27 copies the value without asking, and options 2, 0 and 4 write 1 in the
    // cases shown. Option 8 asks a Yes/No/Cancel question worded by the value, and writes 1 for
    // Yes and 0 otherwise. Cancel also sets Cancel and returns Stop.
    struct Case {
        std::uint8_t options;
        std::int32_t olderBit;
        ZipAnswer answer;
        std::int32_t number;
        std::string asked; // the question, empty when none is asked
        bool cancelled;
    } cases[] = {
        {27, 1, ZipAnswer::No, 1, "", false},
        {27, 0, ZipAnswer::Yes, 0, "", false},
        {2, 1, ZipAnswer::No, 1, "", false},
        {0, 0, ZipAnswer::No, 1, "", false},
        {4, 0, ZipAnswer::No, 1, "", false},
        {8, 1, ZipAnswer::Yes, 1, TZip::OlderFileQuestion("a.txt"), false},
        {8, 0, ZipAnswer::No, 0, TZip::NotOlderFileQuestion("a.txt"), false},
        {8, 1, ZipAnswer::Cancel, 0, TZip::OlderFileQuestion("a.txt"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.options) + " " + std::to_string(c.olderBit));
        // Cancel and the captured boxes are reset for each case, because a cancelled case would
        // make every later call stop at once.
        zip.Cancel = false;
        boxes.clear();
        zip.ExtrOptions = c.options;
        answer = c.answer;
        const std::int32_t result = send(kActionFileExists, 7, c.olderBit, "a.txt");
        EXPECT_EQ(last.number, c.number);
        EXPECT_EQ(zip.Cancel, c.cancelled);
        EXPECT_EQ(result, c.cancelled ? kCallbackStop : kCallbackGoOn);
        if (c.asked.empty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.asked);
            EXPECT_EQ(boxes[0].box, ZipBox::YesNoCancel);
        }
    }
}

TEST_F(ZipCallbackTest, ACrcErrorAsksWhetherToKeepTheFile)
{
    // Yes writes 1 into `value` and No writes 0. Cancel leaves the 5 that was sent, sets Cancel
    // and returns Stop.
    struct Case {
        ZipAnswer answer;
        std::int32_t value;
        bool cancelled;
    } cases[] = {{ZipAnswer::Yes, 1, false}, {ZipAnswer::No, 0, false}, {ZipAnswer::Cancel, 5, true}};
    for (const Case& c : cases) {
        zip.Cancel = false;
        boxes.clear();
        progress.shows = 0;
        answer = c.answer;
        // The progress window is hidden for the question and shown once afterwards unless
        // cancelled, as checked by `visible` and `shows`.
        EXPECT_EQ(send(kActionCrcError, 0, 5, "b.txt"), c.cancelled ? kCallbackStop : kCallbackGoOn);
        EXPECT_EQ(last.value, c.value);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "OrdaloPro");
        EXPECT_EQ(boxes[0].text, TZip::CrcErrorQuestion("b.txt"));
        EXPECT_EQ(boxes[0].box, ZipBox::YesNoCancel);
        // Hidden for the question, shown again unless cancelled.
        EXPECT_EQ(progress.visible, !c.cancelled);
        EXPECT_EQ(progress.shows, c.cancelled ? 0 : 1);
    }
}

TEST_F(ZipCallbackTest, APasswordIsAskedForAndWrittenBack)
{
    // Report number 3 brings the new-password prompt and 2 the invalid-password prompt. Once
    // something is typed, the callback copies it into the record's text, sets `value` to 1 and
    // lowers `number` by one (3 to 2, then 2 to 1), asking no yes/no question.
    typed = "비밀";
    send(kActionPassword, 3, 0, "s.txt");
    EXPECT_EQ(prompts.back(), TZip::NewPasswordPrompt("s.txt"));
    EXPECT_STREQ(last.text, "비밀");
    EXPECT_EQ(last.value, 1);
    EXPECT_EQ(last.number, 2);

    send(kActionPassword, 2, 0, "s.txt");
    EXPECT_EQ(prompts.back(), TZip::kInvalidPasswordPrompt);
    EXPECT_EQ(last.number, 1);
    EXPECT_TRUE(boxes.empty());

    // No password: go on with the other files, or stop.
    typed.clear();
    for (ZipAnswer goOn : {ZipAnswer::Yes, ZipAnswer::No}) {
        zip.Cancel = false;
        answer = goOn;
        const std::int32_t result = send(kActionPassword, 3, 0, "s.txt");
        EXPECT_EQ(last.value, 0);
        EXPECT_EQ(last.number, 0);
        EXPECT_EQ(boxes.back().text, TZip::kNoPasswordQuestion);
        EXPECT_EQ(boxes.back().box, ZipBox::YesNo);
        EXPECT_EQ(result, goOn == ZipAnswer::Yes ? kCallbackGoOn : kCallbackStop);
    }
}

TEST_F(ZipCallbackTest, OnceCancelledNothingIsHandledAndEveryCallStops)
{
    // While Cancel is set, each call pumps messages once and returns Stop without touching any
    // count. BatchCount stays 4 although 9 was sent, status 5 adds no error, and two calls give
    // two pumps.
    zip.BatchCount = 4;
    zip.Cancel = true;
    EXPECT_EQ(send(kActionFileCount, 9), kCallbackStop);
    EXPECT_EQ(send(kActionFileEnds, 5), kCallbackStop);
    EXPECT_EQ(zip.BatchCount, 4);
    EXPECT_EQ(zip.ErrCount, 0);
    EXPECT_EQ(pumps, 2);

    // The cancel button is pressed while the callback pumps: it stops at once.
    zip.Cancel = false;
    // Cancel is checked after pumping, so a cancel raised inside the pump stops that same call.
    ordalo::screenHooks().processMessages = [this] { zip.Cancel = true; };
    EXPECT_EQ(send(kActionProgress, 1), kCallbackStop);
}

TEST_F(ZipCallbackTest, AnErrorInAnEventHandlerStopsTheLibrary)
{
    // An exception from an event handler does not pass back into the library: the callback turns
    // it into Stop and sets Cancel.
    zip.OnZEDBeginFileEvent = [](TZip&, const std::string&, std::int32_t, std::int32_t, std::int32_t) {
        throw std::runtime_error("handler failed");
    };
    EXPECT_EQ(send(kActionFileBegins, 1, 0, "x"), kCallbackStop);
    EXPECT_TRUE(zip.Cancel);
}

TEST_F(ZipCallbackTest, TheParameterBlockCarriesTheOptionsAndNames)
{
    // Each option field in the block is -1 when its condition holds and 0 otherwise. Bit 0 alone
    // decides `optionBit0`. `optionBit1Alone` is -1 for 2 but not for 3, so bit 0 overrides bit 1.
    // `optionBits012Clear` is -1 for 0 and 16, where bits 0 to 2 are all clear.
    zip.FSpecs = {"a.txt", "dir\\b.txt"};
    struct Case {
        std::uint8_t options;
        std::int32_t bit2Alone, bit0, bit1Alone, bit4, bits012Clear;
    } cases[] = {
        {27, 0, -1, 0, -1, 0}, {0, 0, 0, 0, 0, -1}, {1, 0, -1, 0, 0, 0},   {2, 0, 0, -1, 0, 0},
        {3, 0, -1, 0, 0, 0},   {4, -1, 0, 0, 0, 0}, {16, 0, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.options));
        zip.ExtrOptions = c.options;
        TUnzipBlock block;
        zip.BuildUnzipParams(block, "/work/out/");
        const UnzParams& p = block.Params;
        EXPECT_EQ(p.optionBit2Alone, c.bit2Alone);
        EXPECT_EQ(p.optionBit0, c.bit0);
        EXPECT_EQ(p.optionBit1Alone, c.bit1Alone);
        EXPECT_EQ(p.optionBit4, c.bit4);
        EXPECT_EQ(p.optionBits012Clear, c.bits012Clear);

        // The fixed fields: the caller reference, version 160, the static callback, the constants
        // -1, 3 and 7, and a spec count equal to the size of FSpecs. The archive and folder paths
        // are passed as given, and the password is null while Password is empty.
        EXPECT_EQ(p.callerRef, &zip);
        EXPECT_EQ(p.version, 160);
        EXPECT_EQ(p.callback, &TZip::UnzCallback);
        EXPECT_EQ(p.password, nullptr);
        EXPECT_EQ(p.constMinusOne, -1);
        EXPECT_EQ(p.specCount, 2);
        EXPECT_STREQ(p.archivePath, zip.ZipFileName().c_str());
        EXPECT_STREQ(p.fileSpecs[0].name, "a.txt");
        EXPECT_STREQ(p.fileSpecs[1].name, "dir\\b.txt");
        EXPECT_EQ(p.constThree, 3);
        EXPECT_STREQ(p.extractDir, "/work/out/");
        EXPECT_EQ(p.constSeven, 7);
        // Every other field stays zero.
        EXPECT_EQ(p.reserved0, 0);
        EXPECT_EQ(p.reserved16[0] | p.reserved16[1] | p.reserved32[0] | p.reserved32[1] | p.reserved44, 0);
        for (std::int32_t r : p.reserved76)
            EXPECT_EQ(r, 0);
        for (std::int32_t r : p.reserved112)
            EXPECT_EQ(r, 0);
        for (const UnzFileSpec& s : block.FileSpecs)
            for (std::uint8_t b : s.reserved)
                EXPECT_EQ(b, 0);
    }
    // A non-empty Password is written into the block as text.
    zip.Password = "pw";
    TUnzipBlock block;
    zip.BuildUnzipParams(block, "/x/");
    EXPECT_STREQ(block.Params.password, "pw");
}

} // namespace
