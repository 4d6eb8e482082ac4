#pragma once
// What a note asks of the singers of its side; n is the chart note id (0..7).
namespace bb {

class ISinger {
public:
    virtual ~ISinger() = default;
    virtual void Sing(int n) = 0;
    virtual void SingLongStart(int n) = 0;
    virtual void SingLongEnd(int n) = 0;
    virtual void MissNote(int n) = 0;
};

}  // namespace bb
