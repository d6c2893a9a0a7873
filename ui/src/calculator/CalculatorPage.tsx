// Placeholder until the calculator screen lands.
export default function CalculatorPage() {
  return <div>Калькулятор</div>;
}
