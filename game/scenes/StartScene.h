#pragma once
// The first scene (build index 0): the persistent services that live for the whole process.
namespace velkor {

void BuildStartScene();

}  // namespace velkor
