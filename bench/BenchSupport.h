#pragma once

#include "dungeon/Room.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What the benchmarks of the game share: a started game, figures measured in pairs against a
// baseline, and their summary after the table.

class PlayScene;

// Starts the one Game on the data at dataBase with scripted controls, so that no benchmark reads
// the keyboard; false, with a line on standard error, when the game does not start.
bool startBenchGame(const char* dataBase);

// A new play scene on the started Game's data, initialised (its intro current); ends the process
// with a line on standard error when it does not start.
PlayScene* newPlaySceneOrExit();

// One room where the hero, on (1, 0), is struck from (2, 0) by the last enemy of the list, the
// rest held up behind it on (3, 0): every enemy's timers due, none leaving anything when it dies.
Room heldUpCrowd(int enemies);

// The median of values (0 for none).
double median(std::vector<double> values);

// One pair: the measured figure and its baseline, the pair's index deciding which goes first, so
// that neither always finds the caches warm. Returns {measured, baseline}.
std::pair<double, double> measurePair(int pair, const std::function<double()>& measured,
                                      const std::function<double()>& baseline);

// The process CPU seconds that work takes, every thread counted.
double processCpuOf(const std::function<void()>& work);

// A block of frames pairs, measured frame by frame in turn: the frame's measured and baseline
// halves, the frame's index and the pair's deciding which goes first, so that what the machine
// does meanwhile falls on both alike. Each half gets the frame's index and returns its seconds;
// returns the sums {measured, baseline}.
std::pair<double, double> measureFramesInTurn(int pair, int frames,
                                              const std::function<double(int)>& measured,
                                              const std::function<double(int)>& baseline);

// The ratios of each paired figure, one per pair, for the summary after the table.
std::map<std::string, std::vector<double>>& pairedRatios();
// Keeps one pair's ratio and shows the median and spread so far as counters.
void recordRatio(benchmark::State& state, const std::string& figure, double ratio);
// Prints "FIGURE: ratio M median, LOW to HIGH over N pairs" for every paired figure.
void printPairedRatios();
