// The QML type TrelvixStack: StackLayout's interface, the transition that a change of
// currentIndex plays (from the old page's look to the new one's, at the stack's duration, on a
// clock the tests step), a second change taking over from the frame on the screen, input held
// back meanwhile, transitionFinished() once per transition.
import QtQuick
import QtTest
import Trelvix

// TestCase is not visible: the items under test are made in this one, which the window shows.
Item {
    id: shown
    width: 200
    height: 100

    TestCase {
        id: testCase
        name: "TrelvixStack"
        when: windowShown

        Component {
            id: stackComponent
            TrelvixStack {
                id: stack
                property int clicks: 0
                width: 8
                height: 4
                clock: QtObject {
                    property real time: 0
                }
                // Three pages of distinct colours, each with a mark at its top-left corner.
                Rectangle {
                    color: "#00ff00"
                    Rectangle { width: 2; height: 1; color: "#000080" }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: ++stack.clicks
                    }
                }
                Rectangle {
                    color: "#0000ff"
                    Rectangle { width: 2; height: 1; color: "#ffff00" }
                }
                Rectangle {
                    color: "#ff0000"
                }
            }
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName});
        }

        function make(properties) {
            var stack = createTemporaryObject(stackComponent, shown, properties || {});
            verify(stack);
            waitForRendering(stack);
            return stack;
        }

        function pages(stack) {
            var result = [];
            for (var i = 0; i < stack.children.length; ++i)
                if (stack.children[i].objectName !== "transitionPlayer")
                    result.push(stack.children[i]);
            return result;
        }

        function player(stack) {
            for (var i = 0; i < stack.children.length; ++i)
                if (stack.children[i].objectName === "transitionPlayer")
                    return stack.children[i];
            return null;
        }

        // A transition plays once the pages' looks are taken.
        function waitForTransition(stack) {
            tryVerify(function() { var p = player(stack); return p && p.running; });
        }

        function test_stackLayoutsInterface() {
            var stack = make();
            compare(stack.count, 3);
            compare(stack.currentIndex, 0);
            var all = pages(stack);
            compare(all.length, 3);
            verify(all[0].visible && !all[1].visible && !all[2].visible);
            compare(all[1].width, 8);
            compare(all[1].height, 4);
            // Without a duration the page changes at once.
            stack.duration = 0;
            var finished = spy(stack, "transitionFinished");
            stack.currentIndex = 2;
            verify(!all[0].visible && all[2].visible);
            verify(!stack.transitioning);
            stack.currentIndex = 7;  // out of range: ignored
            compare(stack.currentIndex, 2);
            wait(20);
            compare(finished.count, 0);
        }

        function test_defaultsAreATransitionsSettings() {
            var stack = make();
            compare(stack.effect, Trelvix.Fade);
            compare(stack.direction, Trelvix.Left);
            compare(stack.reversed, false);
            compare(stack.delta, 10);
            compare(stack.duration, 300);
            compare(stack.easing.type, Easing.OutCubic);
            compare(stack.interval, 15);
        }

        function test_changeSignals_data() {
            return [
                {tag: "effect", value: Trelvix.Iris},
                {tag: "direction", value: Trelvix.Down},
                {tag: "reversed", value: true},
                {tag: "delta", value: 4},
                {tag: "duration", value: 120},
                {tag: "interval", value: 30},
                {tag: "clock", value: null},
            ];
        }

        function test_changeSignals(data) {
            var stack = make();
            var changed = spy(stack, data.tag + "Changed");
            stack[data.tag] = data.value;
            compare(changed.count, 1);
            stack[data.tag] = data.value;
            compare(changed.count, 1);
            compare(stack[data.tag], data.value);
        }

        function test_valuesOutOfRangeAreIgnored_data() {
            return [
                {tag: "effect", value: 25, warning: /effect 25 is not one of the 19 effects/},
                {tag: "interval", value: 0, warning: /interval 0 is below 1/},
                {tag: "duration", value: -3, warning: /duration -3 is below 0/},
            ];
        }

        function test_valuesOutOfRangeAreIgnored(data) {
            var stack = make();
            var before = stack[data.tag];
            ignoreWarning(data.warning);
            stack[data.tag] = data.value;
            compare(stack[data.tag], before);
        }

        // Fade along a linear curve over 1000 ms: the first frame is the old page, the one
        // half-way neither page, the last the new page; the new page shows after it.
        function test_aChangeOfPagePlaysATransition_data() {
            return [
                {tag: "forward", reversed: false},
                {tag: "reversed: the old page leaves", reversed: true},
            ];
        }

        function test_aChangeOfPagePlaysATransition(data) {
            var stack = make({duration: 1000, reversed: data.reversed});
            stack.easing.type = Easing.Linear;
            var all = pages(stack);
            var oldLook = grabImage(all[0]);
            var changed = spy(stack, "currentIndexChanged");
            var finished = spy(stack, "transitionFinished");
            stack.currentIndex = 1;
            compare(changed.count, 1);
            compare(stack.currentIndex, 1);
            verify(stack.transitioning);
            waitForTransition(stack);
            verify(all[1].visible && !all[0].visible);
            waitForRendering(stack);
            verify(grabImage(stack).equals(oldLook), "the first frame is the old page");
            stack.clock.time = 500;
            wait(50);
            var half = grabImage(stack);
            verify(!half.equals(oldLook), "half-way is not the old page");
            stack.clock.time = 1000;
            finished.wait();
            compare(finished.count, 1);
            verify(!stack.transitioning);
            verify(grabImage(stack).equals(grabImage(all[1])), "the new page shows");
            wait(30);
            compare(finished.count, 1);
        }

        function test_aSecondChangeTakesOverFromTheFrameOnTheScreen() {
            var stack = make({duration: 1000});
            stack.easing.type = Easing.Linear;
            var finished = spy(stack, "transitionFinished");
            stack.currentIndex = 1;
            waitForTransition(stack);
            stack.clock.time = 500;
            wait(50);
            var onScreen = grabImage(stack);
            stack.currentIndex = 2;
            compare(stack.currentIndex, 2);
            waitForTransition(stack);
            waitForRendering(stack);
            verify(grabImage(stack).equals(onScreen), "the next transition starts from the frame on the screen");
            stack.clock.time = 1500;
            finished.wait();
            compare(finished.count, 1);
            verify(grabImage(stack).equals(grabImage(pages(stack)[2])));
        }

        // A resize within half and twice the size a transition began at carries it on; beyond,
        // the new page shows at once.
        function test_aResizeEndsATransitionOnlyBeyondHalfOrTwice_data() {
            return [
                {tag: "twice as wide", width: 2, height: 1, plays: true},
                {tag: "half as high", width: 1, height: 0.5, plays: true},
                {tag: "more than twice as wide", width: 2.1, height: 1, plays: false},
                {tag: "less than half as high", width: 1, height: 0.45, plays: false},
                {tag: "no width", width: 0, height: 1, plays: false},
            ];
        }

        function test_aResizeEndsATransitionOnlyBeyondHalfOrTwice(data) {
            var stack = make({duration: 1000});
            var finished = spy(stack, "transitionFinished");
            var width = stack.width, height = stack.height;
            stack.currentIndex = 1;
            waitForTransition(stack);
            stack.width = width * data.width;
            stack.height = height * data.height;
            compare(stack.transitioning, data.plays);
            if (!data.plays) {
                finished.wait();
                compare(finished.count, 1);
                verify(pages(stack)[1].visible && !pages(stack)[0].visible);
            }
        }

        // Every transition ends at its duration, also one whose effect never ends by itself (a
        // Spiral of a huge Delta).
        function test_everyTransitionEndsAtItsDuration() {
            var stack = make({duration: 200, effect: Trelvix.Spiral, delta: 2000000000});
            var finished = spy(stack, "transitionFinished");
            stack.currentIndex = 2;
            waitForTransition(stack);
            stack.clock.time = 199;
            wait(50);
            compare(finished.count, 0);
            stack.clock.time = 200;
            finished.wait();
            verify(!stack.transitioning);
        }

        function test_inputIsHeldBackWhileATransitionPlays() {
            var stack = make({duration: 1000, currentIndex: 1});
            stack.duration = 0;
            stack.currentIndex = 0;  // at once
            mouseClick(stack, 4, 2);
            compare(stack.clicks, 1);
            stack.duration = 1000;
            stack.currentIndex = 1;
            stack.currentIndex = 0;  // a transition back to the page of the mouse area
            verify(stack.transitioning);
            waitForTransition(stack);
            mouseClick(stack, 4, 2);
            compare(stack.clicks, 1, "held back");
            var finished = spy(stack, "transitionFinished");
            stack.clock.time = 1000;
            finished.wait();
            mouseClick(stack, 4, 2);
            compare(stack.clicks, 2);
        }

        function test_aHiddenStackChangesWithoutATransition() {
            var stack = make({duration: 1000});
            var finished = spy(stack, "transitionFinished");
            stack.currentIndex = 1;
            verify(stack.transitioning);
            stack.visible = false;
            verify(!stack.transitioning);
            finished.wait();
            stack.currentIndex = 2;
            verify(!stack.transitioning);
            stack.visible = true;
            var all = pages(stack);
            verify(!all[0].visible && !all[1].visible && all[2].visible);
        }
    }
}
