#pragma once
// Where a save request goes instead of the save routine: tests set one on the record to see the
// requests without writing files.
namespace velkor {

class GlobalGameController;

class SaveWriter {
  public:
    virtual ~SaveWriter() = default;
    virtual void Save(GlobalGameController& record, bool forceCloud) = 0;
};

}  // namespace velkor
