// Placeholder landing page; the application frame replaces it.
export function App() {
  return (
    <main className="p-8 font-sans">
      <h1 className="text-2xl font-bold">ZARN Diri Vud</h1>
      <ul>
        <li><a href="/calc">Калькулятор</a></li>
        <li><a href="/raznoryadka">Разнарядка</a></li>
        <li><a href="/raskladka">Раскладка</a></li>
      </ul>
    </main>
  );
}
