#pragma once
// The project's own test data (tests/data/): read a file whole, as bytes.
#include <fstream>
#include <iterator>
#include <string>

inline std::string TestDataPath(const std::string& relative) { return std::string(GAME_TEST_DATA_DIR) + "/" + relative; }

inline std::string ReadTestData(const std::string& relative) {
  std::ifstream in(TestDataPath(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
