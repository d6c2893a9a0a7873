// What a user sees on a page that belongs only to the published web site (sign-in, administration, legal texts,
// the update page...) or on an address that does not exist: a plain explanation and the way back.
import { Link } from 'react-router';
import { ArrowLeft, Globe, SearchX } from 'lucide-react';
import { buttonClasses } from '../ui/Button';

function Notice({ icon, title, text, testId }: { icon: React.ReactNode; title: string; text: string; testId: string }) {
  return (
    <main className="mx-auto flex min-h-[calc(100vh-4rem)] max-w-2xl flex-col items-center justify-center px-6 py-16 text-center" data-testid={testId}>
      <div className="mb-6 flex h-16 w-16 items-center justify-center rounded-2xl border border-white/10 bg-white/[0.04] text-slate-300">{icon}</div>
      <h1 className="text-2xl font-bold text-white">{title}</h1>
      <p className="mt-3 text-sm leading-relaxed text-slate-400">{text}</p>
      <Link to="/" className={`${buttonClasses('primary')} mt-8`}><ArrowLeft size={16} />На главную</Link>
    </main>
  );
}

export function OffsitePage() {
  return (
    <Notice
      testId="zarn-offsite-page"
      icon={<Globe size={30} />}
      title="Раздел доступен только на сайте"
      text="Учётные записи, вход, обновления и служебные страницы сайта в программе не нужны: программа работает без интернета, а все введённые данные хранятся на этом компьютере."
    />
  );
}

export function NotFoundPage() {
  return (
    <Notice
      testId="zarn-not-found-page"
      icon={<SearchX size={30} />}
      title="Страница не найдена"
      text="Такого раздела в программе нет. Вернитесь на главную страницу и выберите нужный модуль."
    />
  );
}
