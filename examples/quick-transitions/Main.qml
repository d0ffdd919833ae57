// Two pictures and an effect between them, chosen in the window; below, a TrelvixStack of two
// pages of ordinary controls.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trelvix

ApplicationWindow {
    id: window
    width: 520
    height: 360
    visible: true
    title: "Trelvix in Qt Quick"

    readonly property var effects: ["Marquee", "Blinds", "Checkerboard", "Crush", "CrushReveal", "Iris", "Slider",
        "Strip", "Zoom", "Fade", "Mosaic", "Twister", "Wave", "MonoSlider", "Bands", "MonoReveal", "RGB",
        "Spiral", "CheckerBlinds"]
    property bool showingFirst: true
    readonly property int duration: durationSlider.value  // both transitions'

    // The other picture, with the chosen effect.
    function nextPicture() {
        showingFirst = !showingFirst;
        player.stop();
        player.start();
    }
    // Both at once: the next picture and the other page (for screenshots).
    function nextPictureAndPage() {
        nextPicture();
        tabs.currentIndex = 1 - tabs.currentIndex;
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8

        RowLayout {
            ComboBox {
                id: effectBox
                model: effects
                currentIndex: Trelvix.Iris
            }
            ComboBox {
                id: directionBox
                model: ["Left", "Right", "Up", "Down"]
                currentIndex: Trelvix.Left
            }
            CheckBox {
                id: reversedBox
                text: "Reversed"
            }
        }
        RowLayout {
            Label { text: "Duration " + durationSlider.value.toFixed(0) + " ms" }
            Slider {
                id: durationSlider
                from: 200
                to: 3000
                value: 1200
                Layout.fillWidth: true
            }
            Button {
                text: "Next picture"
                onClicked: window.nextPicture()
            }
        }

        Trelvix {
            id: player
            Layout.fillWidth: true
            Layout.preferredHeight: 90
            fillMode: Trelvix.PreserveAspectCrop
            source: showingFirst ? "Picture.png" : "GalleryBackdrop.png"
            backdrop: showingFirst ? "GalleryBackdrop.png" : "Picture.png"
            effect: effectBox.currentIndex
            direction: directionBox.currentIndex
            reversed: reversedBox.checked
            duration: window.duration
            easing.type: Easing.OutCubic
            interval: 15
            Component.onCompleted: start()  // the window opens with a reveal
        }

        TabBar {
            id: tabs
            Layout.fillWidth: true
            TabButton { text: "Account" }
            TabButton { text: "Appearance" }
        }
        TrelvixStack {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex
            effect: effectBox.currentIndex
            direction: directionBox.currentIndex
            reversed: reversedBox.checked
            duration: window.duration

            Rectangle {
                color: "#dfe8f5"
                ColumnLayout {
                    anchors.centerIn: parent
                    TextField { placeholderText: "Name" }
                    TextField { placeholderText: "E-mail" }
                    Button { text: "Save" }
                }
            }
            Rectangle {
                color: "#f5ecdf"
                ColumnLayout {
                    anchors.centerIn: parent
                    CheckBox { text: "Dark theme" }
                    CheckBox { text: "Large text"; checked: true }
                    Slider { value: 0.4 }
                }
            }
        }
    }
}
