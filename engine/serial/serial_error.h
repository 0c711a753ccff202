#pragma once

#include <stdexcept>
#include <string>

namespace engine::serial {

// A scene or prefab that cannot be read: names the file, the JSON path (a JSON pointer such as
// "/objects/3/components/0/speed") and the problem.
class SerialError : public std::runtime_error {
 public:
  SerialError(std::string file, std::string path, std::string problem)
      : std::runtime_error(file + ": " + (path.empty() ? std::string("/") : path) + ": " + problem),
        file_(std::move(file)),
        path_(std::move(path)),
        problem_(std::move(problem)) {}

  const std::string& File() const { return file_; }
  const std::string& Path() const { return path_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string file_;
  std::string path_;
  std::string problem_;
};

}  // namespace engine::serial
