// The QML type Trelvix: its frames (first, between, last, fitted, at device pixels), its runs
// (pacing by time along the easing curve on a clock the tests step, finished once per run,
// stop, pause), its pictures (files, items) and its answers to bad input. The effect's frames
// themselves are the control's (tests/quick/WidgetFrameTest.cpp compares them).
import QtQuick
import QtTest
import Trelvix
import "Pictures.js" as Pictures

// TestCase is not visible: the items under test are made in this one, which the window shows.
Item {
    id: shown
    width: 200
    height: 100

    TestCase {
        id: testCase
        name: "Trelvix"
        when: windowShown

        // Device pixels per logical pixel (2 in the scaled run of these tests).
        readonly property real deviceScale: Screen.devicePixelRatio
        readonly property string red: "#ff0000"  // the source's top-left pixel: the background

        Component {
            id: trelvixComponent
            Trelvix {
                width: 4
                height: 2
                effect: Trelvix.Fade
                duration: 1000
                interval: 1
                clock: QtObject {
                    property real time: 0
                }
            }
        }

        Component {
            id: declaredRunningComponent
            Window {
                property alias player: player
                width: 20
                height: 10
                visible: true
                Trelvix {
                    id: player
                    running: true
                    source: "pictures/source.png"
                    backdrop: "pictures/backdrop.png"
                    effect: Trelvix.Iris
                    delta: 1
                    interval: 100000
                    width: 4
                    height: 2
                    clock: QtObject {
                        property real time: 0
                    }
                }
            }
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }

        Component {
            id: lookComponent
            // An item whose look a Trelvix takes: two colours, so that its geometry shows.
            Rectangle {
                property alias inner: innerRect.color
                width: 4
                height: 2
                Rectangle {
                    id: innerRect
                    width: 1
                    height: 1
                }
            }
        }

        function make(properties) {
            var t = createTemporaryObject(trelvixComponent, shown, properties || {});
            verify(t);
            return t;
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName});
        }

        function loaded(t) {
            if (t.source != "")
                tryCompare(t, "status", Trelvix.Ready);
            return t;
        }

        // Whether two colours are the same to within 2 in each channel.
        function near(a, b) {
            var x = Qt.color(a), y = Qt.color(b);
            return Math.abs(x.r - y.r) <= 2 / 255 && Math.abs(x.g - y.g) <= 2 / 255 && Math.abs(x.b - y.b) <= 2 / 255;
        }

        // grabImage() of Qt 6.4 cuts an item's logical rectangle out of the window's device
        // pixels: at another scale the pixels of a frame are checked by WidgetFrameTest.cpp.
        function skipUnlessOneToOne() {
            if (deviceScale !== 1)
                skip("grabImage() cuts logical rectangles out of device pixels; see WidgetFrameTest.cpp");
        }

        function compareFrame(t, layers, background, what) {
            var image = grabImage(t);
            compare(image.width, Math.round(t.width * deviceScale), what + ": frame width in device pixels");
            compare(image.height, Math.round(t.height * deviceScale), what + ": frame height in device pixels");
            compare(Pictures.difference(image, layers, background), "", what);
        }

        // Runs `t` to its end on its clock; finished() is awaited.
        function finish(t) {
            var finished = spy(t, "finished");
            if (!t.running)
                t.start();
            t.clock.time += t.duration;
            finished.wait();
            return finished;
        }

        function test_firstFrameIsTheBackdropAndTheLastThePicture_data() {
            return [
                {tag: "Fade", effect: Trelvix.Fade},
                {tag: "Slider", effect: Trelvix.Slider},
                {tag: "Iris", effect: Trelvix.Iris},
                {tag: "Blinds", effect: Trelvix.Blinds},
                {tag: "Mosaic", effect: Trelvix.Mosaic},
                {tag: "Spiral", effect: Trelvix.Spiral},
                {tag: "Marquee", effect: Trelvix.Marquee},
                {tag: "Fade reversed", effect: Trelvix.Fade, reversed: true},
                {tag: "Slider reversed", effect: Trelvix.Slider, reversed: true},
            ];
        }

        function test_firstFrameIsTheBackdropAndTheLastThePicture(data) {
            skipUnlessOneToOne();
            var t = loaded(make({source: "pictures/source.png", backdrop: "pictures/backdrop.png", effect: data.effect,
                                 reversed: !!data.reversed, delta: 1, interval: 100000}));
            t.start();
            compare(t.progress, -1);
            // Before its first tick a run shows where the transition starts (in reverse: the picture
            // over the backdrop), and its last frame where it ends.
            compareFrame(t, data.reversed ? [Pictures.source, Pictures.backdrop] : [Pictures.backdrop], red, "first frame");
            t.interval = 1;
            finish(t);
            compareFrame(t, data.reversed ? [Pictures.backdrop] : [Pictures.source, Pictures.backdrop], red, "last frame");
        }

        // A run declared running, in the declaration beside its pictures and its size, in a window
        // made with it, begins once the item is made and its pictures have loaded, not with what
        // was set before it: its first frame is the backdrop and it ends on the picture.
        function test_aRunDeclaredRunningWaitsForItsPictures() {
            skipUnlessOneToOne();
            var window = createTemporaryObject(declaredRunningComponent, testCase);
            verify(window);
            var t = window.player;
            loaded(t);
            tryCompare(t, "progress", -1);
            compareFrame(t, [Pictures.backdrop], red, "first frame");
            t.interval = 1;
            finish(t);
            compareFrame(t, [Pictures.source, Pictures.backdrop], red, "last frame");
        }

        function test_aFrameHalfWayDiffersFromBoth() {
            skipUnlessOneToOne();
            var t = loaded(make({source: "pictures/source.png", backdrop: "pictures/backdrop.png"}));
            t.start();
            t.clock.time = 500;
            tryCompare(t, "progress", 128);
            var image = grabImage(t);
            verify(Pictures.difference(image, [Pictures.backdrop], red) !== "", "the frame half-way is not the backdrop");
            verify(Pictures.difference(image, [Pictures.source], red) !== "", "the frame half-way is not the picture");
        }

        // Fade ends at 255 whatever the sizes: Progress is 255 × the curve's value at the time
        // played, rounded to the nearest integer (ties to the even one), as the control's.
        function test_progressFollowsDurationAndEasing_data() {
            return [
                {tag: "Linear, a quarter", easing: Easing.Linear, time: 250, progress: 64},
                {tag: "Linear, half-way (127.5)", easing: Easing.Linear, time: 500, progress: 128},
                {tag: "InQuad, half-way", easing: Easing.InQuad, time: 500, progress: 64},
                {tag: "InQuad, 0.9", easing: Easing.InQuad, time: 900, progress: 207},
                {tag: "OutCubic, half-way", easing: Easing.OutCubic, time: 500, progress: 223},
                {tag: "OutCubic, a tenth", easing: Easing.OutCubic, time: 100, progress: 69},
            ];
        }

        function test_progressFollowsDurationAndEasing(data) {
            var t = loaded(make({source: "pictures/source.png"}));
            t.easing.type = data.easing;
            compare(t.easing.type, data.easing);
            var finished = spy(t, "finished");
            t.start();
            t.clock.time = data.time;
            tryCompare(t, "progress", data.progress);
            compare(finished.count, 0);
            verify(t.running);
            t.clock.time = 1000;
            finished.wait();
            compare(t.progress, 255);
        }

        function test_pauseHoldsTheTimePlayed() {
            var t = loaded(make({source: "pictures/source.png"}));
            var paused = spy(t, "pausedChanged");
            t.start();
            t.clock.time = 200;
            tryCompare(t, "progress", 51);
            t.pause();
            verify(t.paused);
            t.clock.time = 600;  // not played
            wait(20);
            compare(t.progress, 51);
            t.resume();
            t.clock.time = 700;
            tryCompare(t, "progress", 76);  // 300 ms played: 76.5, to the even 76
            compare(paused.count, 2);
        }

        function test_finishedComesOncePerRun() {
            var t = loaded(make({source: "pictures/source.png", backdrop: "pictures/backdrop.png"}));
            var running = spy(t, "runningChanged");
            var finished = finish(t);
            compare(finished.count, 1);
            verify(!t.running);
            compare(running.count, 2);
            // Later frames of the stopped item (a resize, a grab) tell of no end.
            t.width = 3;
            waitForRendering(t);
            grabImage(t);
            wait(30);
            compare(finished.count, 1);
            // A second run, a second end.
            t.start();
            t.clock.time += 1000;
            finished.wait();
            compare(finished.count, 2);
            compare(running.count, 4);
        }

        function test_aStoppedRunDoesNotFinish() {
            var t = loaded(make({source: "pictures/source.png"}));
            var finished = spy(t, "finished");
            t.running = true;
            t.clock.time = 300;
            tryCompare(t, "progress", 76);
            t.running = false;
            t.clock.time = 2000;
            wait(30);
            compare(finished.count, 0);
            compare(t.progress, 76);
            verify(!t.running);
        }

        function test_anItemThatIsNotShownFinishesAtItsTick() {
            var t = loaded(make({source: "pictures/source.png", visible: false}));
            var finished = finish(t);
            compare(finished.count, 1);
            compare(t.progress, 255);
        }

        function test_runsPacedByTicksAddSteps() {
            var t = loaded(make({source: "pictures/source.png", duration: 0, steps: 50, interval: 20}));
            var finished = spy(t, "finished");
            var seen = [];
            t.progressChanged.connect(function() { seen.push(t.progress); });
            t.start();
            finished.wait();
            // -1, then 49, 99, ... each tick 50 more, until the frame that reaches Fade's end
            // stores 255.
            compare(seen.slice(0, 6), [-1, 49, 99, 149, 199, 249]);
            compare(seen[seen.length - 1], 255);
            compare(finished.count, 1);
        }

        function test_theThreadPacesRunsToo() {
            var t = loaded(make({source: "pictures/source.png", useThread: true}));
            var finished = finish(t);
            compare(finished.count, 1);
            compare(t.progress, 255);
        }

        // Every property tells of each real change once, and of no set to the value it has.
        function test_changeSignals_data() {
            return [
                {tag: "source", value: "pictures/backdrop.png"},
                {tag: "backdrop", value: "pictures/backdrop.png"},
                {tag: "sourceItem", item: true},
                {tag: "backdropItem", item: true},
                {tag: "fillMode", value: Trelvix.PreserveAspectFit},
                {tag: "effect", value: Trelvix.Spiral},
                {tag: "direction", value: Trelvix.Up},
                {tag: "reversed", value: true},
                {tag: "delta", value: 3},
                {tag: "steps", value: 7},
                {tag: "interval", value: 40},
                {tag: "duration", value: 250},
                {tag: "color", value: "#123456"},
                {tag: "rgbOrder", value: "GBR"},
                {tag: "useThread", value: true},
                {tag: "clock", value: null},
            ];
        }

        function test_changeSignals(data) {
            var t = make();
            var value = data.item ? createTemporaryObject(lookComponent, shown) : data.value;
            var changed = spy(t, data.tag + "Changed");
            t[data.tag] = value;
            compare(changed.count, 1, "the change");
            t[data.tag] = value;
            compare(changed.count, 1, "the same value again");
            if (data.tag === "color")
                verify(Qt.colorEqual(t.color, value));
            else if (data.tag !== "source" && data.tag !== "backdrop")
                compare(t[data.tag], value);
        }

        function test_easingTellsOfItsChangesOnce() {
            var t = make();
            var changed = spy(t, "easingChanged");
            t.easing.type = Easing.OutBounce;
            compare(changed.count, 1);
            t.easing.type = Easing.OutBounce;
            compare(changed.count, 1);
        }

        function test_statusGoesFromLoadingToReady() {
            var t = make();
            compare(t.status, Trelvix.Null);
            var status = spy(t, "statusChanged");
            t.source = "pictures/source.png";
            compare(t.status, Trelvix.Loading);
            tryCompare(t, "status", Trelvix.Ready);
            compare(status.count, 2);
            t.source = "";
            compare(t.status, Trelvix.Null);
        }

        function test_settingsThatShapeARunWaitForTheNext() {
            var t = loaded(make({source: "pictures/source.png"}));
            t.start();
            t.effect = Trelvix.Iris;
            compare(t.effect, Trelvix.Iris);
            t.clock.time = 1000;
            // The run ends as a Fade (at 255), Iris of a 4 x 2 item would end at 1.
            tryCompare(t, "running", false);
            compare(t.progress, 255);
        }

        function test_itemsLooksAreTheirPictures() {
            skipUnlessOneToOne();
            var look = createTemporaryObject(lookComponent, shown, {x: 20, color: "#00ff00", inner: "#0000ff"});
            var behind = createTemporaryObject(lookComponent, shown, {x: 30, color: "#ff00ff", inner: "#ffff00"});
            var t = make({sourceItem: look, backdropItem: behind, interval: 100000});
            t.start();
            tryCompare(t, "progress", -1);
            var first = grabImage(t), behindLook = grabImage(behind);
            compare(first.width, behindLook.width);
            verify(first.equals(behindLook), "the first frame is the backdrop item's look");
            t.interval = 1;
            finish(t);
            verify(grabImage(t).equals(grabImage(look)), "the last frame is the source item's look");
            // An item's look is taken when a run starts: a later change shows in the next run.
            look.color = "#000080";
            t.interval = 100000;
            t.start();
            tryCompare(t, "progress", -1);  // the run begins once the looks are taken
            t.interval = 1;
            t.clock.time += 1000;
            tryCompare(t, "running", false);
            verify(grabImage(t).equals(grabImage(look)), "the next run takes the new look");
        }

        // A picture of 4 x 2 in an item of 8 x 2 (at device pixels, times the scale). Where the
        // scale gives smoothed pixels only the bars and the edges are exact.
        function test_fillMode_data() {
            return [
                {tag: "Pad", mode: Trelvix.Pad},
                {tag: "Stretch", mode: Trelvix.Stretch},
                {tag: "PreserveAspectFit", mode: Trelvix.PreserveAspectFit},
            ];
        }

        function test_fillMode(data) {
            skipUnlessOneToOne();
            var t = loaded(make({source: "pictures/source.png", width: 8, fillMode: data.mode}));
            finish(t);
            var image = grabImage(t);
            var s = deviceScale;
            compare(image.width, 8 * s);
            if (data.mode === Trelvix.Pad) {
                // Unscaled at the top-left corner, the background beyond.
                compare(Pictures.difference(image, [Pictures.source], red), "");
            } else if (data.mode === Trelvix.Stretch) {
                // Scaled smoothly to the frame: its corners are the picture's (to within a
                // rounding of the smoothing).
                verify(near(image.pixel(0, 0), "#ff0000"));
                verify(near(image.pixel(8 * s - 1, 0), "#ffff00"));
                verify(near(image.pixel(0, 2 * s - 1), "#00ffff"));
                verify(near(image.pixel(8 * s - 1, 2 * s - 1), "#808080"));
                verify(!near(image.pixel(4 * s, 0), red), "the picture, not the background, in the middle");
            } else {
                // Scaled to the height, centred, bars of the background beside it.
                for (var y = 0; y < 2 * s; ++y) {
                    for (var x = 0; x < 2 * s; ++x) {
                        verify(Qt.colorEqual(image.pixel(x, y), red), "left bar");
                        verify(Qt.colorEqual(image.pixel(6 * s + x, y), red), "right bar");
                    }
                }
                verify(Qt.colorEqual(image.pixel(6 * s - 1, 0), "#ffff00"));
                if (s === 1)
                    compare(Pictures.difference(image, [[[red, red].concat(Pictures.source[0]),
                                                         [red, red].concat(Pictures.source[1])]], red), "");
            }
        }

        function test_framesAreComposedAtDevicePixels() {
            skipUnlessOneToOne();
            var t = loaded(make({source: "pictures/source.png", width: 6, height: 3}));
            finish(t);
            var image = grabImage(t);
            compare(image.width, 6 * deviceScale);
            compare(image.height, 3 * deviceScale);
            // The picture's pixels are device pixels, one to one.
            compare(Pictures.difference(image, [Pictures.source], red), "");
        }

        // A picture that does not load: status Error and one warning naming the url; the picture
        // shown stays.
        function test_aSourceThatDoesNotLoad_data() {
            return [
                {tag: "missing", url: "pictures/missing.png"},
                {tag: "not a picture", url: "pictures/broken.png"},
                {tag: "not a local file", url: "http://example.com/picture.png"},
            ];
        }

        function test_aSourceThatDoesNotLoad(data) {
            var t = loaded(make({source: "pictures/source.png"}));
            finish(t);
            var before = grabImage(t);
            var name = data.url.replace(/.*\//, "").replace(/\./g, "\\.");
            ignoreWarning(new RegExp("source .*" + name + " does not load"));
            failOnWarning(/does not load/);
            var status = spy(t, "statusChanged");
            t.source = data.url;
            tryCompare(t, "status", Trelvix.Error);
            compare(status.count, 2);  // Loading, Error
            wait(20);
            verify(grabImage(t).equals(before), "the frame is as it was");
            verify(!t.running);
            compare(t.progress, 255);
        }

        function test_aBackdropThatDoesNotLoadIsToldOnce() {
            var t = loaded(make({source: "pictures/source.png"}));
            ignoreWarning(/backdrop .*missing\.png does not load/);
            failOnWarning(/does not load/);
            t.backdrop = "pictures/missing.png";
            wait(50);
            compare(t.status, Trelvix.Ready);
        }

        function test_valuesOutOfRangeAreIgnored_data() {
            return [
                {tag: "effect", value: 19, warning: /effect 19 is not one of the 19 effects/},
                {tag: "effect below", value: -1, property: "effect", warning: /effect -1 is not one/},
                {tag: "direction", value: 4, warning: /direction 4 is none of/},
                {tag: "fillMode", value: 9, warning: /fillMode 9 is none of/},
                {tag: "rgbOrder", value: "RGX", warning: /rgbOrder "RGX" is none of/},
                {tag: "rgbOrder in lower case", value: "bgr", property: "rgbOrder", warning: /rgbOrder "bgr" is none of/},
                {tag: "interval", value: -5, warning: /interval -5 is below 0/},
                {tag: "duration", value: -1, warning: /duration -1 is below 0/},
            ];
        }

        function test_valuesOutOfRangeAreIgnored(data) {
            var t = make();
            var property = data.property || data.tag;
            var before = t[property];
            var changed = spy(t, property + "Changed");
            ignoreWarning(data.warning);
            t[property] = data.value;
            compare(t[property], before);
            compare(changed.count, 0);
        }

        // Without a picture a run shows the colour, or the backdrop over it, and still ends.
        function test_aRunWithoutAPicture_data() {
            return [
                {tag: "the colour", backdrop: "", layers: []},
                {tag: "the backdrop", backdrop: "pictures/backdrop.png", layers: [Pictures.backdrop]},
                {tag: "the colour, paced by ticks", backdrop: "", layers: [], duration: 0},
            ];
        }

        function test_aRunWithoutAPicture(data) {
            skipUnlessOneToOne();
            var t = make({backdrop: data.backdrop, color: "#0080ff", effect: Trelvix.Slider});
            if (data.duration !== undefined)
                t.duration = data.duration;
            wait(10);
            var finished = finish(t);
            compare(finished.count, 1);
            compareFrame(t, data.layers, "#0080ff", "the frame");
        }
    }
}
