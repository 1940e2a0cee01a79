#include "flow/DataFiles.h"
#include "flow/Program.h"
#include "play/Tables.h"

namespace flow {

namespace {

void readImage(machine::Machine& machine, machine::ImageBuffer image)
{
    // Exactly the image's word count, whatever its own header says.
    for (std::int16_t& word : image)
        word = machine.readInteger();
}

}  // namespace

void runStartup(machine::Machine& machine, RunRecords& records)
{
    machine.enterGraphicsMode();
    machine.clearScreen();

    play::buildKeyMaps(records.tables);

    records.settings = play::GameSettings{};
    records.tuning = play::TuningValues{};

    machine.setColors(15, 0);  // the loading pictures and the title are shown on white

    machine.loadPicture(firstLoadingPicture);

    play::buildGameTables(records.tables);

    machine.openImageFile(imagesFile);
    for (play::StoredImage image : play::imagesFileOrder) {
        // The ground strip, the last image, is read under the second loading picture.
        if (image == play::StoredImage::Ground) {
            // The blank glyph is taken from a freshly cleared screen, whatever
            // the first loading picture showed.
            machine.clearScreen();
            machine.captureImage(0, 0, 6, 6, 18, records.tables.glyphs.blank);
            machine.loadPicture(secondLoadingPicture);
        }
        readImage(machine, play::storedImage(records.images, image));
    }

    records.scores = ScoreRecords{};

    machine.closeImageFile();
}

}  // namespace flow
