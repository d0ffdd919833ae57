.pragma library
// The test pictures of pictures/, pixel by pixel, top row first: a few pixels of distinct
// colours, so that a frame's geometry shows in single pixels.
var source = [["#ff0000", "#00ff00", "#0000ff", "#ffff00"],
              ["#00ffff", "#ff00ff", "#ffffff", "#808080"]];
var backdrop = [["#102030", "#405060", "#708090", "#a0b0c0"],
                ["#d0e0f0", "#123456", "#654321", "#abcdef"]];

// What a frame shows at device pixel (x, y) when it is made of `layers` (pictures, the first
// on top, each unscaled at the top-left corner) over `background`.
function shown(layers, background, x, y) {
    for (var i = 0; i < layers.length; ++i) {
        var picture = layers[i];
        if (y < picture.length && x < picture[y].length)
            return picture[y][x];
    }
    return background;
}

// The first pixel where `image` (a grab) differs from `layers` over `background`, as a text,
// or "" where it shows them exactly.
function difference(image, layers, background) {
    for (var y = 0; y < image.height; ++y) {
        for (var x = 0; x < image.width; ++x) {
            var want = shown(layers, background, x, y);
            if (!Qt.colorEqual(image.pixel(x, y), want))
                return "pixel (" + x + ", " + y + ") is " + image.pixel(x, y) + ", not " + want;
        }
    }
    return "";
}
