// The month the roster benchmarks work on, written straight into the page's database: `people` people in six
// work objects with a full month of shifts each (every tenth sent to another object for days 5 and 6, so the
// grid has attached rows), and that month made the roster's month. Runs in the page, after the roster has
// opened its database: pass the function itself to Playwright, or its source to WebDriver.
export async function seedRosterMonth({ people, year, month }) {
  sessionStorage.setItem('raznoryadka_shared_date', new Date(year, month - 1, 15, 12).toISOString());
  const db = await new Promise((res, rej) => {
    const r = indexedDB.open('ZidevidadirUD');
    r.onsuccess = () => res(r.result);
    r.onerror = () => rej(r.error);
  });
  const places = ['ПИЩЕБЛОК', 'ХЛЕБОПЕКАРНЯ', 'КОТЕЛЬНАЯ', 'БАННО-ПРАЧЕЧНЫЙ КОМБИНАТ', 'ПОДСОБНЫЙ РАБОЧИЙ', 'БЕСКОНВОЙНИК'];
  const tx = db.transaction(['workers', 'schedules'], 'readwrite');
  for (let i = 0; i < people; i++) {
    const add = tx.objectStore('workers').add({
      name: `Работник${String(i).padStart(3, '0')} Иван Петрович`, position: 'Рабочий', workplace: places[i % places.length],
      category: 'не состоит', cellNumber: 'хо', birthYear: 1990, hireDate: '2024-01-01', isActive: true, status: 'Активен', weeklyHours: 40, group: '1',
    });
    add.onsuccess = () => {
      const days = {};
      for (let d = 1; d <= 31; d++) {
        const c = (d - 1 + i) % 4;
        days[d] = c === 0 ? '1' : c === 1 ? '2' : 'В';
      }
      if (i % 10 === 0) { days[5] = '1 = КОТЕЛЬНАЯ'; days[6] = '2 = КОТЕЛЬНАЯ'; }
      tx.objectStore('schedules').add({ workerId: add.result, year, month, days });
    };
  }
  await new Promise((res, rej) => {
    tx.oncomplete = res;
    tx.onerror = () => rej(tx.error);
  });
  db.close();
}
