// A QML file that uses the installed module alone (./run install-check runs it with the `qml`
// tool, the import path pointing into the prefix): a short Fade of the demonstration picture
// over a backdrop, which prints "quick module works" when it has finished.
import QtQuick
import Trelvix

Window {
    width: 120
    height: 40
    visible: true

    Trelvix {
        anchors.fill: parent
        source: "../../demo/Picture.png"
        backdrop: "../../render/GalleryBackdrop.png"
        fillMode: Trelvix.PreserveAspectCrop
        effect: Trelvix.Fade
        duration: 300
        interval: 15
        running: true
        onFinished: {
            console.log("quick module works");
            Qt.quit();
        }
    }
}
