// "Optimiraj TUK": the goal (the whole network, or a given number of combinations), the
// guarantee and the amount of work of an optimiser run, and the worker thread that runs it on a
// copy of the network.
#pragma once

#include "core/BudgetOptimiser.h"
#include "core/Probability.h"
#include "core/Toto13class.h"
#include "core/TukOptimiser.h"

#include <QDialog>
#include <QThread>

#include <atomic>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TOptimForm : public QDialog {
    Q_OBJECT
  public:
    explicit TOptimForm(QWidget* parent = nullptr);

    QLabel* Label1;            // "Jamstvo :"
    QComboBox* Jamstvo;        // "10 pogodaka", "11 pogodaka", "12 pogodaka"
    QLabel* Label2;            // "Trud :"
    QComboBox* Trud;           // "brzo", "temeljito", "najbolje"
    QRadioButton* CijelaMreza; // "za cijelu mrežu": the fewest combinations for every row
    QRadioButton* ZadaniBroj;  // "za zadani broj kombinacija": the most MANA for N of them
    QLineEdit* BrojEdit;       // N
    QLabel* Label4;            // "ili iznos :"
    QLineEdit* IznosEdit;      // an amount: N = amount / "Cijena kombinacije"
    QLabel* CijenaLabel;       // the price the amount is divided by
    QPushButton* Pokreni;      // "Pokreni"

    // The chosen guarantee as the radius of the search (3 for 10 hits ... 1 for 12).
    int radius() const;
    kviro::OptimiseEffort effort() const;
    // True for the budget goal; then budgetRows() is the accepted N.
    bool budget() const;
    std::size_t budgetRows() const { return rows_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void PokreniClick();
    void IznosEditChange();
    void showGoal();

    double price_ = 0.0; // "Cijena kombinacije" when the dialog was shown
    std::size_t rows_ = 0;
};

class TUKOptimiser : public QThread {
    Q_OBJECT
  public:
    explicit TUKOptimiser(QObject* parent = nullptr);
    ~TUKOptimiser() override;

    // ---- set on the main thread before start()
    kviro::Table network; // MREZA as it stood at the start
    kviro::ProbabilityTable probability{};
    kviro::OptimiseOptions options;
    bool budget = false;        // the budget goal, with options.radius, options.effort
    std::size_t budgetRows = 0; // N of the budget goal

    // ---- read on the main thread once the thread has finished
    kviro::OptimiseResult result;
    kviro::BudgetResult budgetResult;

    void requestStop() { stop_.store(true); }
    bool stopRequested() const { return stop_.load(); }

  signals:
    // The share of the work done and the best so far (queued to the main thread).
    void progressed(double done, qulonglong bestRows, double bestShare);

  protected:
    void run() override;

  private:
    std::atomic<bool> stop_{false};
};
