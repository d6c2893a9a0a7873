// Right end of the header: who is working. The desktop program has one local user, always signed in.
import { Link, useLocation } from 'react-router';
import { LogIn, UserRound } from 'lucide-react';
import { useCurrentUser } from './currentUser';

export function AccountArea() {
  const { user } = useCurrentUser();
  const location = useLocation();

  if (!user) {
    const redirect = encodeURIComponent(location.pathname + location.search);
    return (
      <Link
        to={`/auth?redirect=${redirect}`}
        className="inline-flex h-9 items-center gap-2 rounded-xl border border-white/15 bg-white/5 px-3 text-sm font-semibold text-slate-100 transition hover:bg-white/10"
      >
        <LogIn size={16} />
        Войти
      </Link>
    );
  }
  const fullName = user.user_metadata.full_name || user.email;
  return (
    <div className="flex items-center gap-2 rounded-xl border border-white/10 bg-white/[0.04] py-1 pl-1 pr-3" title={fullName} data-testid="zarn-account">
      <span className="flex h-7 w-7 items-center justify-center rounded-lg bg-teal-500/15 text-teal-300">
        <UserRound size={16} />
      </span>
      <span className="hidden max-w-[12rem] truncate text-xs font-medium text-slate-300 sm:inline">{fullName}</span>
    </div>
  );
}
