#pragma once

// The twelve pictures: the background behind the start and result screens, and the eleven that
// take turns behind the questions. Each is drawn at the window's size from fixed numbers and
// fixed seeds, one file per scene and pixel ratio: at ratio 1 one pixel per pixel of the window,
// at ratio 2 the same scene with twice as many pixels each way, for screens scaled by 2 or more.
//
// The program draws transparent text over the pictures, so each scene keeps the places under
// text nearly black (or, under the dark-red labels, light) and lets the scene show between them.

#include <QImage>

namespace Scenes {

QImage Curtain(int ratio);
QImage Clapperboard(int ratio);
QImage FilmReel(int ratio);
QImage Stage(int ratio);
QImage Seats(int ratio);
QImage CameraDolly(int ratio);
QImage Marquee(int ratio);
QImage FilmStrip(int ratio);
QImage RedCarpet(int ratio);
QImage DirectorsChair(int ratio);
QImage NightPremiere(int ratio);
QImage StarTrophy(int ratio);

} // namespace Scenes
