// The shell's button. Variants: "primary" (teal, the main action), "secondary" (outlined), "danger",
// "ghost" (text only). Sizes "sm" | "md" | "lg". Any <button> attribute passes through; type defaults to "button".
//
//   <Button onClick={save} icon={<Save size={16} />}>Сохранить</Button>
//   <Button variant="secondary" size="sm" onClick={cancel}>Отмена</Button>
import type { ButtonHTMLAttributes, ReactNode } from 'react';

export type ButtonVariant = 'primary' | 'secondary' | 'danger' | 'ghost';
export type ButtonSize = 'sm' | 'md' | 'lg';

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  icon?: ReactNode;
}

const VARIANTS: Record<ButtonVariant, string> = {
  primary: 'bg-teal-500 text-slate-950 hover:bg-teal-400 shadow-lg shadow-teal-900/30',
  secondary: 'border border-white/15 bg-white/5 text-slate-100 hover:bg-white/10 hover:border-white/25',
  danger: 'bg-rose-600 text-white hover:bg-rose-500 shadow-lg shadow-rose-950/30',
  ghost: 'text-slate-300 hover:bg-white/10 hover:text-white',
};
const SIZES: Record<ButtonSize, string> = {
  sm: 'h-8 px-3 text-xs gap-1.5 rounded-lg',
  md: 'h-10 px-4 text-sm gap-2 rounded-xl',
  lg: 'h-12 px-6 text-base gap-2 rounded-xl',
};

export function buttonClasses(variant: ButtonVariant = 'primary', size: ButtonSize = 'md'): string {
  return `inline-flex items-center justify-center font-semibold transition-colors duration-150 focus:outline-none focus-visible:ring-2 focus-visible:ring-teal-300/60 disabled:cursor-not-allowed disabled:opacity-50 ${VARIANTS[variant]} ${SIZES[size]}`;
}

export function Button({ variant = 'primary', size = 'md', icon, className = '', type = 'button', children, ...rest }: ButtonProps) {
  return (
    <button type={type} className={`${buttonClasses(variant, size)} ${className}`} {...rest}>
      {icon}
      {children}
    </button>
  );
}
