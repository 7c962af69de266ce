// The automation protocol driven in-process: a script of lines in, one JSON answer a line
// out. Touches, keys and finds are checked on a probe scene the test registers, so they do
// not depend on how the real screens are laid out.
#include <filesystem>
#include <sstream>

#include "app_fixture.hpp"
#include "engine/automation/automation_driver.hpp"
#include "engine/core/clock.hpp"
#include "engine/device/device.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"

namespace pimka::testing {
namespace {

using OJson = nlohmann::ordered_json;

// A scene with one listening square at (300, 300), 100 units wide, that records every phase
// it hears, a text and two images.
class ProbeScene : public pk::Scene {
 public:
  // The fields are copied out of the event, so a test can look at them after the command has
  // returned.
  struct Heard {
    pk::TouchPhase phase;
    float x, y;
    int id;
  };
  void create(pk::Group& view) override {
    pk::Display& d = engine().display();
    // The rect is placed by its centre, so it covers 250 to 350 both ways: a tap at (290, 310)
    // lands on it and one at (700, 600) does not.
    square = d.newRect(view, 300, 300, 100, 100);
    square->touchListener = [this](pk::TouchEvent& e) {
      // The throw comes before the record and the focus, so a failing touch leaves nothing in
      // heard and captures nothing.
      if (throwOnTouch) throw std::runtime_error("probe listener failed");
      heard.push_back({e.phase, e.x, e.y, e.id});
      // The focus keeps later phases of this touch coming here once the finger has left the
      // square; without it the move to (500, 500) would go unheard.
      if (e.phase == pk::TouchPhase::Began) e.setFocus(square.get());
      return true;
    };
    group = d.newGroup(view);
    // The group's offset adds to its children's own places: the text is found at (100 + 10, 50 +
    // 20) = (110, 70) and the first image at x = 100 + 5 = 105.
    group->x = 100;
    group->y = 50;
    label = d.newText(group, "hello world", 10, 20, "frankfurter", 30);
    d.newImage(group, "images/probe1.png")->x = 5;
    d.newImage(view, "images/probe2.png");
  }
  std::shared_ptr<pk::Rect> square;
  std::shared_ptr<pk::Group> group;
  std::shared_ptr<pk::Text> label;
  std::vector<Heard> heard;
  bool throwOnTouch = false;
};

class AutomationTest : public AppTest {
 protected:
  // The app is started but no frame is run, so each test begins at time 0 with no scene entered
  // yet.
  void SetUp() override { attach(start()); }

  // Ties a new driver to this app's engine. A test that starts another App must attach again,
  // because send and script go to whichever engine the driver was built on.
  void attach(App& app) {
    driver_ = std::make_unique<pk::AutomationDriver>(app.engine());
    app.attachAutomation(*driver_);
  }

  // Hands one command straight to the driver, past the line loop. Skipping of blank lines and
  // comments is therefore tested through script.
  OJson send(const std::string& line) { return driver_->execute(line); }

  // Runs a script through the line loop; returns the answers, one per output line.
  std::vector<OJson> script(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out;
    EXPECT_EQ(driver_->run(in, out), 0);
    std::vector<OJson> answers;
    // Each output line is parsed on its own, so an answer broken over two lines, or stray text
    // among the answers, throws a parse error and fails the test.
    std::istringstream lines(out.str());
    std::string line;
    while (std::getline(lines, line)) answers.push_back(OJson::parse(line));
    return answers;
  }

  // Puts the probe on the stage and returns it. The scene is registered only if its name is still
  // free, and the scene manager keeps ownership, so the reference is good only while the manager
  // holds the scene.
  ProbeScene& openProbe() {
    pk::SceneManager& scenes = app_->engine().scenes();
    if (!scenes.has("probe")) {
      scenes.registerScene("probe", [] { return std::make_unique<ProbeScene>(); });
    }
    scenes.gotoScene("probe");
    app_->engine().step();
    auto* probe = dynamic_cast<ProbeScene*>(scenes.find("probe"));
    EXPECT_NE(probe, nullptr);
    return *probe;
  }

  std::unique_ptr<pk::AutomationDriver> driver_;
};

TEST_F(AutomationTest, EveryCommandGetsExactlyOneLineAndQuitEndsTheRun) {
  const auto answers = script(
      "wait 100\n"
      "\n"
      "# a comment\n"
      "   \n"
      "bogus\n"
      "state\r\n"
      "quit\n"
      "wait 5000\n");
  // Eight lines go in and four answers come out: the empty line, the comment and the line of
  // spaces give none, and the line after quit is not read as a command. That leaves wait, bogus,
  // state and quit.
  ASSERT_EQ(answers.size(), 4u);
  // ordered_json keeps the keys in the order of the text; the plain json type would sort them and
  // this check would mean nothing.
  for (const OJson& a : answers) EXPECT_EQ(a.begin().key(), "ok");  // "ok" comes first
  EXPECT_EQ(answers[0]["ok"], true);
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_EQ(answers[1]["error"], "unknown command \"bogus\" (try help)");
  // The state line ended in a carriage return as well, which must not become part of the command's
  // name.
  EXPECT_EQ(answers[2]["ok"], true);
  EXPECT_EQ(answers[3], OJson::parse(R"({"ok":true})"));
  EXPECT_TRUE(driver_->quitRequested());
  EXPECT_TRUE(app_->engine().quitRequested());
  // Nothing after quit ran.
  EXPECT_LT(app_->engine().clock().now(), 200);
}

TEST_F(AutomationTest, TimeMovesOnlyWithWait) {
  EXPECT_EQ(send("state")["time"], 0);
  EXPECT_EQ(send("state")["time"], 0);
  EXPECT_EQ(send("wait 7000")["time"], 7000);
  // Whole frames, and at least the time asked for since the last wait's target.
  const double frame = 1000.0 / 60;
  // Each wait counts from the last target, not from the frame reached, so overshoot does not add
  // up. The three waits end at 7016.67, 7033.33 and 7033.33: the last runs no frame as 7030 is
  // already passed. Counted from the present time it would end at 7050, above the limit of
  // 7046.67.
  for (double target : {7010.0, 7020.0, 7030.0}) {
    const double t = send("wait 10")["time"].get<double>();
    // The small allowance is for rounding, since a frame of 1000/60 ms has no exact binary value.
    EXPECT_GE(t, target - 1e-3);
    EXPECT_LT(t, target + frame);
  }
  const double t = send("wait 0")["time"].get<double>();
  EXPECT_NEAR(send("frames 3")["time"].get<double>(), t + 3 * frame, 1e-3);
  EXPECT_EQ(send("state")["scene"], "splash");
}

TEST_F(AutomationTest, StateShowsScenesGlobalsRecordsAndPrefs) {
  const OJson first = send("state");
  EXPECT_TRUE(first["scene"].is_null());  // the logo is entered in the first frame
  EXPECT_TRUE(first["overlay"].is_null());
  EXPECT_TRUE(first["alert"].is_null());

  // Thirteen seconds carry the run through the logo and the splash to the menu scene.
  send("wait 13000");
  const OJson s = send("state");
  EXPECT_EQ(s["scene"], "intro");
  const OJson& g = s["globals"];
  EXPECT_EQ(g["MainMenu"], true);
  EXPECT_EQ(g["CROSA"], OJson::parse("[0.8980392, 0.4, 0.6392157]"));
  // The screen is 1280 units wide and the content 960, so (1280 - 960) / 2 = 160 units lie to the
  // left of x = 0.
  EXPECT_EQ(g["LEFT"], -160);
  EXPECT_EQ(g["ANCHOt"], 1280);
  EXPECT_EQ(g["mfont"], "frankfurter");
  EXPECT_EQ(g["nTotJuegos"], 13);
  EXPECT_EQ(g["NumInvitados"], -1);
  EXPECT_EQ(g["SoundBoton"], "mp3/click1.mp3");
  // For these only the presence of the name is checked. Names are case-sensitive, so soundButton
  // and SoundButton are two separate entries.
  for (const char* name :
       {"SoundOn", "MusicOn", "IDIOMA", "numMonedas", "PREMIO", "nJuego", "nEscena", "nivel",
        "nObjeto", "nCelebration", "HighScore", "ALTO", "ANCHO", "ALTOt", "RIGHT", "TOP", "BOTTOM",
        "soundButton", "SoundButton"}) {
    EXPECT_TRUE(g.contains(name)) << name;
  }
  EXPECT_EQ(s["TablaSettings"]["numMonedas"], 1000);
  EXPECT_EQ(s["TablaCompras"]["Objetos"][199], 640);
  // The store as it is: the records as JSON texts and the gift day.
  EXPECT_EQ(OJson::parse(s["prefs"]["myString"].get<std::string>()), s["TablaSettings"]);
  EXPECT_EQ(OJson::parse(s["prefs"]["misCompras"].get<std::string>()), s["TablaCompras"]);
  EXPECT_EQ(s["prefs"]["myDate"], 17);

  // Records change in memory before they are saved; "state" shows both sides.
  app_->globals().TablaSettings["numMonedas"] = 1500;
  const OJson changed = send("state");
  EXPECT_EQ(changed["TablaSettings"]["numMonedas"], 1500);
  EXPECT_EQ(OJson::parse(changed["prefs"]["myString"].get<std::string>())["numMonedas"], 1000);
}

TEST_F(AutomationTest, TouchTapAndDragReachTheObjectUnderTheFinger) {
  ProbeScene& probe = openProbe();
  EXPECT_EQ(send("touch began 300 300 4")["ok"], true);
  ASSERT_EQ(probe.heard.size(), 1u);  // delivered in the frame the command ran
  EXPECT_EQ(probe.heard[0].phase, pk::TouchPhase::Began);
  EXPECT_EQ(probe.heard[0].id, 4);
  send("touch moved 500 500 4");  // captured: follows the finger off the square
  send("touch ended 500 500 4");
  ASSERT_EQ(probe.heard.size(), 3u);
  EXPECT_EQ(probe.heard[2].phase, pk::TouchPhase::Ended);
  // 500 lies well outside the square, so only the captured touch can have brought this phase here.
  EXPECT_FLOAT_EQ(probe.heard[2].x, 500);

  probe.heard.clear();
  const double before = app_->engine().clock().now();
  send("tap 290 310");
  ASSERT_EQ(probe.heard.size(), 2u);
  EXPECT_EQ(probe.heard[0].phase, pk::TouchPhase::Began);
  EXPECT_EQ(probe.heard[1].phase, pk::TouchPhase::Ended);
  EXPECT_FLOAT_EQ(probe.heard[1].x, 290);
  EXPECT_FLOAT_EQ(probe.heard[1].y, 310);
  // A tap uses up two whole frames of virtual time, about 33.3 ms.
  EXPECT_NEAR(app_->engine().clock().now() - before, 2 * 1000.0 / 60, 1e-6);

  // Outside the square nothing hears it.
  probe.heard.clear();
  send("tap 700 600");
  EXPECT_TRUE(probe.heard.empty());

  // A drag of 100 ms at 60 frames a second: began, six moves along the line, ended.
  send("drag 300 300 360 240 100");
  ASSERT_EQ(probe.heard.size(), 8u);
  EXPECT_EQ(probe.heard.front().phase, pk::TouchPhase::Began);
  for (size_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(probe.heard[i].phase, pk::TouchPhase::Moved);
    // The way from 300 to 360 is split over six moves, so each adds 60 / 6 = 10 to x and takes 10
    // from y. The sixth already stands at the end point, where the touch then ends.
    EXPECT_NEAR(probe.heard[i].x, 300 + 10.0 * i, 1e-3);
    EXPECT_NEAR(probe.heard[i].y, 300 - 10.0 * i, 1e-3);
  }
  EXPECT_EQ(probe.heard.back().phase, pk::TouchPhase::Ended);
  EXPECT_FLOAT_EQ(probe.heard.back().x, 360);

  const OJson hits = send("hits 300 300");
  ASSERT_EQ(hits["hits"].size(), 1u);
  EXPECT_EQ(hits["hits"][0]["type"], "rect");
  // Bounds read left, top, right, bottom: 300 - 50 and 300 + 50 on both axes.
  EXPECT_EQ(hits["hits"][0]["bounds"], OJson::parse("[250, 250, 350, 350]"));
}

TEST_F(AutomationTest, KeysAnswerWhetherTheAppHandledThem) {
  send("wait 13000");
  EXPECT_EQ(send("key back up")["handled"], false);  // no "down" yet in this run
  // The pair matters: "down" alone is accepted, and the "up" that follows it is handled too, after
  // which the options overlay is open.
  EXPECT_EQ(send("key back down")["handled"], true);
  EXPECT_EQ(send("key back up")["handled"], true);
  EXPECT_EQ(send("state")["overlay"], "options");
  EXPECT_EQ(send("key x down")["handled"], false);
}

TEST_F(AutomationTest, TiltIsReportedAHundredTimesASecond) {
  std::vector<pk::AccelerometerEvent> readings;
  app_->engine().input().addAccelerometerListener(
      [&](const pk::AccelerometerEvent& e) { readings.push_back(e); });
  EXPECT_EQ(send("tilt 0.25 -0.5 -0.75")["ok"], true);
  send("wait 1000");
  // The tilt is set once and then repeated on its own clock. At 60 frames a second a frame carries
  // one or two readings, so the total may be off by a little at either end.
  EXPECT_NEAR(static_cast<double>(readings.size()), 100, 2);
  ASSERT_FALSE(readings.empty());
  EXPECT_FLOAT_EQ(readings.back().xGravity, 0.25f);
  EXPECT_FLOAT_EQ(readings.back().yGravity, -0.5f);
  EXPECT_FLOAT_EQ(readings.back().zGravity, -0.75f);
}

TEST_F(AutomationTest, DateSetsTheCalendarWhichRunsOn) {
  EXPECT_EQ(send("date 2025-01-31")["date"], "2025-01-31");
  // The extra brackets keep the commas inside the braces from being taken as separate macro
  // arguments.
  EXPECT_EQ(app_->engine().clock().date(), (pk::CalendarDate{2025, 1, 31}));
  // This is 24 hours in milliseconds, the longest single wait the driver takes, and it must carry
  // the date over the end of the month.
  send("wait 86400000");
  EXPECT_EQ(app_->engine().clock().date(), (pk::CalendarDate{2025, 2, 1}));
}

TEST_F(AutomationTest, TreeDescribesTheStage) {
  send("wait 100");
  const OJson t = send("tree")["tree"];
  EXPECT_EQ(t["type"], "stage");
  ASSERT_EQ(t["children"].size(), 4u);  // background, scenes, overlays, alerts
  const OJson& background = t["children"][0]["children"][0];
  EXPECT_EQ(background["type"], "rect");
  // x is the middle of the rect: (-288 + 1248) / 2 = 480.
  EXPECT_EQ(background["x"], 480);
  EXPECT_EQ(background["bounds"], OJson::parse("[-288, 0, 1248, 720]"));
  for (const char* key : {"xScale", "yScale", "rotation", "alpha", "visible", "children"}) {
    EXPECT_TRUE(background.contains(key)) << key;
  }
  // A rect leaves the image key out altogether instead of giving it as null.
  EXPECT_FALSE(background.contains("image"));
}

TEST_F(AutomationTest, FindReportsPlaceAndWhetherShown) {
  ProbeScene& probe = openProbe();
  OJson found = send("find text hello world")["found"];
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["x"], 110);  // the group's (100, 50) plus the text's (10, 20)
  EXPECT_EQ(found[0]["y"], 70);
  EXPECT_EQ(found[0]["shown"], true);
  EXPECT_EQ(found[0]["visible"], true);

  // "shown" takes the parents into account while "alpha" is the object's own value: hiding the
  // group makes the label not shown though its alpha stays 1.
  probe.group->alpha = 0;
  found = send("find text hello world")["found"];
  EXPECT_EQ(found[0]["shown"], false);
  EXPECT_EQ(found[0]["alpha"], 1);
  // Any alpha above zero counts as shown, however faint.
  probe.group->alpha = 0.01f;
  EXPECT_EQ(send("find text hello world")["found"][0]["shown"], true);
  probe.group->visible = false;
  EXPECT_EQ(send("find text hello world")["found"][0]["shown"], false);

  // A text must match as a whole; a star at the end makes it match by its beginning.
  EXPECT_TRUE(send("find text hello")["found"].empty());
  EXPECT_EQ(send("find text hello*")["found"].size(), 1u);
  // Drawing order: the image in the group comes before the later one.
  const OJson images = send("find image images/probe*")["found"];
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]["x"], 105);
  EXPECT_EQ(images[1]["x"], 0);
  EXPECT_EQ(send("find image images/probe2.png")["found"].size(), 1u);
}

TEST_F(AutomationTest, SoundsAndConsoleHandOutWhatCameSinceTheLastCall) {
  OJson sounds = send("sounds")["events"];
  ASSERT_GE(sounds.size(), 1u);
  EXPECT_EQ(sounds[0], OJson::parse(R"({"t":0,"play":"mp3/joyful.mp3","loops":0,"channel":32})"));
  EXPECT_TRUE(send("sounds")["events"].empty());
  send("wait 6100");
  sounds = send("sounds")["events"];
  bool stopAll = false;
  // An event without a "stop" key yields a null here, which is not equal to "all", so play events
  // pass through without an error.
  for (const OJson& e : sounds) stopAll = stopAll || e.value("stop", OJson()) == "all";
  EXPECT_TRUE(stopAll);  // the logo stops all audio when it hides

  const OJson lines = send("console")["lines"];
  EXPECT_NE(std::find(lines.begin(), lines.end(), "fecha sorpresa = 17"), lines.end());
  EXPECT_TRUE(send("console")["lines"].empty());
  send("wait 400");  // the splash has appeared: the metrics again
  // The calls above have emptied the list, so the first line now is the first one written during
  // this last wait.
  EXPECT_EQ(send("console")["lines"].front(), "ANCHO=960");
}

TEST_F(AutomationTest, ScreenshotIsAPngOfTheScreen) {
  TempDir out;
  // The name has a space in it on purpose: the path is the whole rest of the line.
  const std::string path = out.file("shot one.png");
  send("wait 100");
  const OJson a = send("screenshot " + path);
  ASSERT_EQ(a["ok"], true) << a.dump();
  EXPECT_EQ(a["width"], 1280);
  EXPECT_EQ(a["height"], 720);
  const std::string png = readFile(path);
  // Up to byte 24 a PNG holds its 8-byte signature, the length and type of the header chunk, then
  // width and height of 4 bytes each, at 16 and 20.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // PNG numbers are big-endian. Each char goes through uint8_t first because char may be signed:
  // 720 is 2 * 256 + 208, and 208 read as a signed char would be -48 and spoil the sum.
  auto be32 = [&png](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 1280u);
  EXPECT_EQ(be32(20), 720u);
  // Time did not move for the picture.
  EXPECT_EQ(send("state")["time"], 100);
  // A folder that does not exist is not created; the command is refused.
  EXPECT_EQ(send("screenshot " + out.file("no/such/folder/x.png"))["ok"], false);
}

TEST_F(AutomationTest, AlertButtonsArePressedByIndex) {
  EXPECT_EQ(send("alert 1")["error"], "no alert is open");
  // Buttons count from 1, so 0 stands for "none pressed yet".
  int pressed = 0;
  app_->engine().device().showAlert("T", "M", {"A", "B"}, [&](int i) { pressed = i; });
  const OJson s = send("state");
  EXPECT_EQ(s["alert"], OJson::parse(R"({"title":"T","message":"M","buttons":["A","B"]})"));
  // A refused index leaves the alert open and calls nothing, so the valid press below still finds
  // it.
  EXPECT_EQ(send("alert 3")["error"], "the alert has buttons 1..2");
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(send("alert 2")["ok"], true);
  EXPECT_EQ(pressed, 2);
  EXPECT_TRUE(send("state")["alert"].is_null());
}

TEST_F(AutomationTest, BadCommandsAreRefusedWithAReason) {
  // The wrong number of arguments gives the usage line; otherwise an argument must read as a
  // number before its range is looked at, so 1e12 is out of range but nan is no number. The frame
  // limit 5184000 is 86400 * 60, the same one day as the limit for wait.
  const std::pair<const char*, const char*> cases[] = {
      {"wait", "usage: wait MS"},
      {"wait -5", "MS must be 0..86400000"},
      {"wait 1e12", "MS must be 0..86400000"},
      {"wait soon", "MS must be a number, not \"soon\""},
      {"wait nan", "MS must be a number, not \"nan\""},
      {"wait 5 6", "usage: wait MS"},
      {"frames -1", "N must be 0..5184000"},
      {"frames 5184001", "N must be 0..5184000"},
      {"frames +-3", "N must be a whole number, not \"+-3\""},
      {"drag 1 2 3 4 60001", "MS must be 0..60000"},
      {"date 0000-01-01", "date must be a calendar date YYYY-MM-DD, not \"0000-01-01\""},
      {"scenes x", "usage: scenes"},
      {"touch began 1", "usage: touch PHASE X Y [ID]"},
      {"touch sideways 1 2",
       "touch phase must be began, moved, ended or cancelled, not \"sideways\""},
      {"touch began 1 2 x", "ID must be a whole number, not \"x\""},
      {"tap 1 y", "Y must be a number, not \"y\""},
      {"drag 1 2 3 4", "usage: drag X1 Y1 X2 Y2 MS [ID]"},
      {"key back", "usage: key NAME PHASE"},
      {"key back sideways", "key phase must be down or up, not \"sideways\""},
      {"tilt 1 2", "usage: tilt GX GY GZ"},
      {"date 2023-02-29", "date must be a calendar date YYYY-MM-DD, not \"2023-02-29\""},
      {"find", "usage: find image PATH | find text TEXT | find name NAME"},
      {"find shape x", "usage: find image PATH | find text TEXT | find name NAME"},
      {"screenshot", "usage: screenshot PATH"},
      {"alert one", "INDEX must be a whole number, not \"one\""},
      {"state now", "usage: state"},
  };
  for (auto [line, error] : cases) {
    const OJson a = send(line);
    EXPECT_EQ(a["ok"], false) << line;
    EXPECT_EQ(a["error"], error) << line;
  }
  // None of them moved time.
  EXPECT_EQ(send("state")["time"], 0);
}

TEST_F(AutomationTest, AFaultInTheGameIsReportedAndTheRunGoesOn) {
  ProbeScene& probe = openProbe();
  probe.throwOnTouch = true;
  const OJson a = send("tap 300 300");
  EXPECT_EQ(a["ok"], false);
  // The exception thrown inside the listener comes back as this command's answer, with its what()
  // text after the prefix, instead of ending the run.
  EXPECT_EQ(a["error"], "internal error: probe listener failed");
  probe.throwOnTouch = false;
  EXPECT_EQ(send("wait 100")["ok"], true);
  EXPECT_EQ(send("state")["scene"], "probe");
}

TEST_F(AutomationTest, ScenesAndHelpListWhatThereIs) {
  send("wait 100");
  const OJson s = send("scenes");
  ASSERT_TRUE(s["scenes"].is_array());
  // Both flags start false, so a scene missing from the list fails the test just as a wrong
  // "loaded" does.
  bool sawLogo = false, sawMaze = false;
  for (const OJson& scene : s["scenes"]) {
    if (scene["name"] == "miravo") sawLogo = scene["loaded"] == true;
    if (scene["name"] == "maze") sawMaze = scene["loaded"] == false;
  }
  EXPECT_TRUE(sawLogo);
  EXPECT_TRUE(sawMaze);
  // These totals have to be changed whenever a scene or an overlay is added or taken away.
  EXPECT_EQ(s["scenes"].size(), 22u);
  EXPECT_EQ(s["overlays"].size(), 6u);
  const OJson help = send("help")["commands"];
  for (const char* usage : {"wait MS", "touch PHASE X Y [ID]", "tap X Y [ID]", "key NAME PHASE",
                            "tilt GX GY GZ", "date YYYY-MM-DD", "state", "tree", "sounds",
                            "console", "screenshot PATH", "alert INDEX", "quit", "scenes"}) {
    EXPECT_NE(std::find(help.begin(), help.end(), usage), help.end()) << usage;
  }
}

TEST_F(AutomationTest, ScreenSizeFollowsTheOptions) {
  AppOptions o = options();
  o.width = 1024;
  o.height = 768;
  // The old driver is bound to the first app's engine, so it is dropped before another App is
  // started.
  driver_.reset();
  attach(start(o));
  // At 4:3 a height of 720 units gives a width of 720 * 1024 / 768 = 960, just the content's
  // width, so nothing is left over at the side.
  EXPECT_EQ(send("state")["globals"]["LEFT"], 0);
  TempDir out;
  const OJson a = send("screenshot " + out.file("s.png"));
  // The picture is measured in the screen's pixels, not in the units scenes are laid out in.
  EXPECT_EQ(a["width"], 1024);
  EXPECT_EQ(a["height"], 768);
}

}  // namespace
}  // namespace pimka::testing
